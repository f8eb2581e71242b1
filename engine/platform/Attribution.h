// AttributionSdk: the install-attribution service. It runs on a host object that carries its
// AttributionHost component and is started once with a configuration. The app token never
// appears in the clear in the log or the outbox, only in its redacted form.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {

enum class AttributionEnvironment { Production = 0, Sandbox = 1 };

/// How much the SDK itself writes to the log; Suppress takes effect only when the
/// configuration allows it, and stands for Error otherwise.
enum class AttributionLogLevel { Verbose = 0, Info = 1, Warning = 2, Error = 3, Suppress = 4 };

struct AttributionConfig {
    AttributionConfig(std::string token, AttributionEnvironment env, bool allowSuppress = false)
        : appToken(std::move(token)), environment(env), allowSuppressLogLevel(allowSuppress) {}

    /// "ab****yz" for tokens of 8 characters or more, "****" for shorter ones.
    std::string RedactedAppToken() const;

    std::string appToken;
    AttributionEnvironment environment;
    bool allowSuppressLogLevel;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
};

/// The SDK's component on its host object; the host lives across scene loads.
class AttributionHost final : public Component {
    ENGINE_COMPONENT(AttributionHost, "AttributionHost", Component)
public:
    void Awake() override;
};

struct AttributionSdk {
    /// Starts the SDK once per run of the app; needs a live AttributionHost.
    static void Start(const AttributionConfig& config);
    static bool started();
};

}  // namespace engine
