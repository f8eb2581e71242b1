/*
 * Forwards the static attribution calls to the current engine's AnalyticsSystem, and supplies the
 * host component and token redaction that its StartAttribution relies on.
 */
#include "engine/platform/Attribution.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"

namespace engine {

std::string AttributionConfig::RedactedAppToken() const {
    // Short tokens would show too much of themselves around the asterisks.
    constexpr size_t SHOWN = 2, SHORTEST_SHOWN = 8;
    // A token of seven characters or fewer, even an empty one, gives just the asterisks; their
    // fixed number also hides a longer token's length.
    if (appToken.size() < SHORTEST_SHOWN) return "****";
    return appToken.substr(0, SHOWN) + "****" + appToken.substr(appToken.size() - SHOWN);
}

void AttributionHost::Awake() { DontDestroyOnLoad(gameObject()); }

void AttributionSdk::Start(const AttributionConfig& config) {
    if (AnalyticsSystem* system = AnalyticsSystem::Current()) system->StartAttribution(config);
}

bool AttributionSdk::started() {
    AnalyticsSystem* system = AnalyticsSystem::Current();
    return system && system->attributionStarted();
}

}  // namespace engine
