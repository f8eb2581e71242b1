/*
 * Forwards each static call to the current engine's AnalyticsSystem and keeps no state of its own.
 * Without that system a request does nothing and IsInitialized answers false.
 */
#include "engine/platform/AppEvents.h"

#include "engine/platform/Analytics.h"

namespace engine {

bool AppEventsSdk::IsInitialized() {
    AnalyticsSystem* system = AnalyticsSystem::Current();
    return system && system->appEventsInitialized();
}

// Without an analytics system the completion callback is dropped and never runs, so a caller must
// not wait for it unconditionally.
void AppEventsSdk::Init(InitCompleteCallback onInitComplete, GameVisibilityCallback onGameVisibility) {
    if (AnalyticsSystem* system = AnalyticsSystem::Current())
        system->InitAppEvents(std::move(onInitComplete), std::move(onGameVisibility));
}

void AppEventsSdk::ActivateApp() {
    if (AnalyticsSystem* system = AnalyticsSystem::Current()) system->ActivateApp();
}

void AppEventsSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                               const AppEventParams& parameters) {
    if (AnalyticsSystem* system = AnalyticsSystem::Current()) system->LogAppEvent(name, valueToSum, parameters);
}

void AppEventsSdk::NotifyGameShown(bool isGameShown) {
    if (AnalyticsSystem* system = AnalyticsSystem::Current()) system->NotifyGameShown(isGameShown);
}

}  // namespace engine
