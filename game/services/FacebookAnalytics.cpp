/*
 * Starts the app-events and attribution SDKs and sends the game-start and level events. Awake
 * claims the static instance and begins app-events initialisation; Start then starts attribution.
 * Initialisation reports back through a callback, so level events go through LogCustomEvent, which
 * drops them until the SDK says it is initialised. A second callback tells whether the game is on
 * screen and drives the engine's time scale.
 */
#include "game/services/FacebookAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/Attribution.h"

#include <cstdlib>

using namespace engine;

namespace {
constexpr const char* kTokenSetting = "BROCHETTE_ATTRIBUTION_APP_TOKEN";
}

void FacebookAnalytics::Reflect(TypeBuilder& t) {
    t.Field("attributionAppToken", &FacebookAnalytics::attributionAppToken);
    t.Method("FacebookInit", &FacebookAnalytics::FacebookInit);
    t.Method("LogGame_startedEvent", &FacebookAnalytics::LogGame_startedEvent);
    t.Method("LogLevelStartedEvent", &FacebookAnalytics::LogLevelStartedEvent);
    t.Method("LogLevelCompleteEvent", &FacebookAnalytics::LogLevelCompleteEvent);
    t.Method("LogLevelFailedEvent", &FacebookAnalytics::LogLevelFailedEvent);
}

void FacebookAnalytics::Awake() {
    // A duplicate destroys its whole game object, so nothing else should share that object. The
    // early return keeps it from replacing the instance or initialising again.
    if (instance && instance.Get() != this) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    FacebookInit();
}

void FacebookAnalytics::Start() {
    // Keeps a rejected duplicate from starting attribution a second time, should its Start still
    // run before the destruction takes effect.
    if (instance.Get() != this) return;
    const char* configured = std::getenv(kTokenSetting);
    // A setting that exists but is empty counts as unset and falls back to the scene's token.
    InitAttribution(configured && *configured ? configured : attributionAppToken);
}

void FacebookAnalytics::InitAttribution(const std::string& appToken) {
    AttributionConfig config(appToken, AttributionEnvironment::Production, true);
    config.logLevel = AttributionLogLevel::Info;
    config.sendInBackground = true;
    GameObject* host = CreateGameObject("Attribution");
    host->AddComponent<AttributionHost>();
    AttributionSdk::Start(config);
}

void FacebookAnalytics::FacebookInit() {
    // With the SDK already up, InitCallback is not involved, so this path reports an activation
    // but no game_started event.
    if (AppEventsSdk::IsInitialized()) {
        Log::Info("App Activated");
        AppEventsSdk::ActivateApp();
        return;
    }
    Log::Info("Init Called");
    // The SDK keeps both callbacks and may call them after this component is gone, hence a
    // reference checked on each call instead of a bare this.
    const Ref<FacebookAnalytics> self = this;
    AppEventsSdk::Init(
        [self] {
            if (self) self->InitCallback();
        },
        [self](bool isGameShown) {
            if (self) self->OnHideGame(isGameShown);
        });
}

void FacebookAnalytics::InitCallback() {
    // The callback also arrives after a failed initialisation, so the state is asked for again
    // before anything is sent.
    if (!AppEventsSdk::IsInitialized()) {
        Log::Warning("Failed to initialize the app events service; no analytics events are sent.");
        return;
    }
    AppEventsSdk::ActivateApp();
    Log::Info("Init Called Successfully");
    LogGame_startedEvent();
}

// Hiding stops scaled game time; showing sets the scale to 1 whatever it was before.
void FacebookAnalytics::OnHideGame(bool isGameShown) { Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void FacebookAnalytics::LogGame_startedEvent() { AppEventsSdk::LogAppEvent("game_started"); }

void FacebookAnalytics::LogCustomEvent(const std::string& EventName, const std::string& ParameterName,
                                       int ParameterValue) {
    // Events sent too early are dropped, not queued.
    if (!AppEventsSdk::IsInitialized()) return;
    AppEventsSdk::LogAppEvent(EventName, std::nullopt, {{ParameterName, ParameterValue}});
}

// Level 3 goes out as "LevelStarted" with the parameter LevelNo = 3.
void FacebookAnalytics::LogLevelStartedEvent(int levelNo) { LogCustomEvent("LevelStarted", "LevelNo", levelNo); }
void FacebookAnalytics::LogLevelCompleteEvent(int levelNo) { LogCustomEvent("LevelComplete", "LevelNo", levelNo); }
void FacebookAnalytics::LogLevelFailedEvent(int levelNo) { LogCustomEvent("LevelFailed", "LevelNo", levelNo); }
