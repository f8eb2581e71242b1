// FacebookAnalytics: the game's gateway to the app-events analytics service and the
// install-attribution service. The first instance lives across scene loads and initialises both
// once per run of the app; later copies remove themselves.
#pragma once

#include "engine/core/GameObject.h"

#include <string>

class FacebookAnalytics : public engine::Component {
    ENGINE_COMPONENT(FacebookAnalytics, "FacebookAnalytics", engine::Component)
public:
    static void Reflect(engine::TypeBuilder& t);

    /// The one live instance; empty until the first is created.
    static inline engine::Ref<FacebookAnalytics> instance;
    /// Identifies the app to the attribution service. The scene holds a placeholder; a build sets
    /// the real one through the BROCHETTE_ATTRIBUTION_APP_TOKEN setting, which takes precedence.
    std::string attributionAppToken;

    void Awake() override;
    void Start() override;

    void FacebookInit();
    void LogGame_startedEvent();
    void LogCustomEvent(const std::string& EventName, const std::string& ParameterName, int ParameterValue);
    void LogLevelStartedEvent(int levelNo);
    void LogLevelCompleteEvent(int levelNo);
    void LogLevelFailedEvent(int levelNo);

private:
    void InitAttribution(const std::string& appToken);
    void InitCallback();
    void OnHideGame(bool isGameShown);
};
