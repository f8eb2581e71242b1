// AppEventsSdk: the app-events analytics service as the game sees it. Initialisation finishes
// on a later frame, on the main thread, and then calls the completion callback; until it has
// succeeded the SDK refuses events. Events are written to the analytics outbox (see
// AnalyticsSystem), which stands for the service's servers.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

using AppEventValue = std::variant<int, std::string>;
using AppEventParams = std::map<std::string, AppEventValue>;

/// Called once initialisation has finished, successfully or not (ask IsInitialized).
using InitCompleteCallback = std::function<void()>;
/// Called with false when the SDK covers the game with its own screens, with true when the game shows again.
using GameVisibilityCallback = std::function<void(bool isGameShown)>;

struct AppEventsSdk {
    /// True once initialisation has succeeded.
    static bool IsInitialized();
    /// Starts initialisation; the completion callback runs on a later frame. A failed
    /// initialisation stays failed for the run of the app.
    static void Init(InitCompleteCallback onInitComplete, GameVisibilityCallback onGameVisibility = {});
    /// Records that the app was opened or brought back.
    static void ActivateApp();
    static void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                            const AppEventParams& parameters = {});
    /// The platform tells the SDK that the game was covered (false) or shown again (true);
    /// the visibility callback given to Init hears of it.
    static void NotifyGameShown(bool isGameShown);
};

}  // namespace engine
