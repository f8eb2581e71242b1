/*
 * Turns app events and the attribution start into JSON lines, which Send stamps with game time and
 * run id, gives to the outbox and then shows to the observers. App events pass only after
 * initialisation: InitAppEvents queues a completion, and BeginFrame settles the state in a later
 * frame before it runs the callbacks. Attribution keeps its own started flag and does not wait for
 * that state.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/GameObject.h"
#include "engine/core/internal/SubsystemLookup.h"

#include <random>

namespace engine {

namespace {

constexpr const char* APP_EVENTS = "app_events";
constexpr const char* ATTRIBUTION = "attribution";

// Joins two 32-bit draws, each zero-padded to eight hex digits, so the id has 16 characters even
// when a draw is small.
std::string FreshRunId() {
    // Not the engine's seeded generator: drawing from it would change the game's random sequence.
    std::random_device device;
    return fmt::format("{:08x}{:08x}", device(), device());
}

// Starts from an explicit object so that an empty map gives {} and not null. An int becomes a JSON
// number and a string a JSON string, with keys in the map's sorted order.
nlohmann::ordered_json ToJson(const AppEventParams& parameters) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters)
        std::visit([&out, &name = key](const auto& v) { out[name] = v; }, value);
    return out;
}

const char* EnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Sandbox ? "sandbox" : "production";
}

const char* LogLevelName(AttributionLogLevel level) {
    switch (level) {
        case AttributionLogLevel::Verbose: return "verbose";
        case AttributionLogLevel::Info: return "info";
        case AttributionLogLevel::Warning: return "warning";
        case AttributionLogLevel::Error: return "error";
        case AttributionLogLevel::Suppress: return "suppress";
    }
    // Reached only by a value outside the enumerators, as each of those returns above.
    return "info";
}

AttributionLogLevel EffectiveLogLevel(const AttributionConfig& config) {
    if (config.logLevel == AttributionLogLevel::Suppress && !config.allowSuppressLogLevel)
        return AttributionLogLevel::Error;
    return config.logLevel;
}

}  // namespace

AnalyticsSystem::AnalyticsSystem(AnalyticsConfig config) : config_(std::move(config)) {
    if (config_.runId.empty()) config_.runId = FreshRunId();
}

AnalyticsSystem* AnalyticsSystem::Current() {
    return internal::FindSubsystemOrReport<AnalyticsSystem>(
        "Analytics was asked for, but the engine does not have it; the request is ignored");
}

std::filesystem::path AnalyticsSystem::OutboxFile() {
    return Engine::Current().prefs().file().parent_path() / "analytics-outbox.jsonl";
}

// A missing value leaves the "value" key out, while a given 0 is still written. The line reaches
// the outbox before any observer sees it.
void AnalyticsSystem::Send(const char* sdk, const std::string& event, nlohmann::ordered_json params,
                           std::optional<float> value) {
    AnalyticsLine line;
    line["event"] = event;
    line["params"] = std::move(params);
    if (value) line["value"] = *value;
    line["time"] = Engine::Current().time().time;
    line["run"] = config_.runId;
    line["sdk"] = sdk;
    outbox_.Append(OutboxFile(), line.dump());
    observers_.Notify(line);
}

// ---- app events ----

void AnalyticsSystem::InitAppEvents(InitCompleteCallback onInitComplete, GameVisibilityCallback onGameVisibility) {
    // Only the first call moves the state: once it is Initialized or Failed, a later call just
    // gets its callback run in a later frame.
    if (appEvents_ == InitState::NotStarted) appEvents_ = InitState::Initializing;
    // An empty visibility callback keeps the one from an earlier call.
    if (onGameVisibility) onGameVisibility_ = std::move(onGameVisibility);
    // Queued even when the callback is empty, because BeginFrame leaves the Initializing state
    // only when an entry falls due.
    pendingCompletions_.push_back({Engine::Current().time().frameCount, std::move(onInitComplete)});
}

void AnalyticsSystem::BeginFrame() {
    if (pendingCompletions_.empty()) return;
    const long long frame = Engine::Current().time().frameCount;
    std::vector<PendingCompletion> due;
    std::erase_if(pendingCompletions_, [&due, frame](PendingCompletion& p) {
        // A request made in frame 10 stays queued while the count is 10 and falls due at 11, so a
        // callback never runs in the frame of its own request.
        if (p.requestedInFrame >= frame) return false;
        due.push_back(std::move(p));
        return true;
    });
    if (due.empty()) return;
    // Settled before the callbacks run, so one that asks whether initialisation succeeded gets the
    // final answer.
    if (appEvents_ == InitState::Initializing) {
        appEvents_ = config_.failInitialization ? InitState::Failed : InitState::Initialized;
        if (appEvents_ == InitState::Failed)
            Log::Warning("The app-events SDK could not be initialised: analytics are switched off for this run");
    }
    // Runs over the local list, so a callback may call InitAppEvents again and grow
    // pendingCompletions_ without disturbing this loop; its new request waits for a later frame.
    for (PendingCompletion& p : due)
        if (p.callback) p.callback();
}

void AnalyticsSystem::OnApplicationQuit() { outbox_.FlushAtQuit(OutboxFile()); }

// True means the caller must drop its event. That covers the Initializing and Failed states as
// well as NotStarted; nothing is held back for sending later.
bool AnalyticsSystem::RefuseBeforeInit(const std::string& what) const {
    if (appEventsInitialized()) return false;
    Log::Warning(fmt::format("The app-events SDK is not initialised; {} is dropped", what));
    return true;
}

void AnalyticsSystem::ActivateApp() {
    if (RefuseBeforeInit("the app activation")) return;
    Send(APP_EVENTS, "activate_app", nlohmann::ordered_json::object());
}

void AnalyticsSystem::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                  const AppEventParams& parameters) {
    if (RefuseBeforeInit("the event " + name)) return;
    Send(APP_EVENTS, name, ToJson(parameters), valueToSum);
}

// Works in any initialisation state, as it only passes the flag on and writes no line.
void AnalyticsSystem::NotifyGameShown(bool isGameShown) {
    if (onGameVisibility_) onGameVisibility_(isGameShown);
}

// ---- attribution ----

void AnalyticsSystem::StartAttribution(const AttributionConfig& config) {
    if (attributionStarted_) {
        Log::Warning("The attribution SDK has already been started; the second start is ignored");
        return;
    }
    if (config.appToken.empty()) {
        Log::Error("The attribution SDK needs an app token; it is not started");
        return;
    }
    if (!FindObjectOfType<AttributionHost>()) {
        Log::Error("The attribution SDK needs a host object with its AttributionHost component; it is not started");
        return;
    }
    // Set only after the checks have passed, so a start refused for want of a token or host can be
    // tried again.
    attributionStarted_ = true;
    // Both the outbox line and the log message below use this redacted copy.
    const std::string token = config.RedactedAppToken();
    Send(ATTRIBUTION, "attribution_start",
         {{"app_token", token},
          {"environment", EnvironmentName(config.environment)},
          {"log_level", LogLevelName(config.logLevel)},
          {"send_in_background", config.sendInBackground}});
    // Levels rise from Verbose (0) to Suppress (4), so this message appears for Verbose and Info
    // only.
    if (EffectiveLogLevel(config) <= AttributionLogLevel::Info)
        Log::Info(fmt::format("Attribution SDK started in the {} environment (app token {})",
                              EnvironmentName(config.environment), token));
}

}  // namespace engine
