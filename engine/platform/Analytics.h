// AnalyticsSystem: the engine-wide state of the app-events and attribution SDKs, and their
// outbox. Every event goes as one JSON line to analytics-outbox.jsonl in the data folder,
// appended and written through at once so that a crash loses none (while the file cannot be
// written, the run's events wait in memory for the next event and the quit):
//   {"event": name, "params": {...}, "value": v (when given), "time": game seconds, "run": id, "sdk": ...}
// Initialisation completions are delivered at the start of a later frame, on the main thread.
#pragma once

#include "engine/core/Subsystem.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/Attribution.h"
#include "engine/platform/internal/AnalyticsOutbox.h"
#include "engine/platform/internal/ObserverList.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct AnalyticsConfig {
    /// Makes the app-events initialisation fail (tests, and builds without analytics).
    bool failInitialization = false;
    /// Names this run of the app in every line; empty: a fresh random id.
    std::string runId;
};

using AnalyticsLine = nlohmann::ordered_json;

class AnalyticsSystem final : public Subsystem {
public:
    explicit AnalyticsSystem(AnalyticsConfig config = {});

    /// The current engine's analytics; nullptr, after one error line per engine, when it has none.
    static AnalyticsSystem* Current();

    const std::string& runId() const { return config_.runId; }
    /// analytics-outbox.jsonl in the current engine's data folder.
    static std::filesystem::path OutboxFile();

    /// Sees every line as it is written. Returns an id for RemoveObserver.
    int AddObserver(std::function<void(const AnalyticsLine&)> observer) { return observers_.Add(std::move(observer)); }
    void RemoveObserver(int id) { observers_.Remove(id); }

    // The app-events SDK (AppEventsSdk is its static face).
    bool appEventsInitialized() const { return appEvents_ == InitState::Initialized; }
    void InitAppEvents(InitCompleteCallback onInitComplete, GameVisibilityCallback onGameVisibility);
    void ActivateApp();
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const AppEventParams& parameters);
    void NotifyGameShown(bool isGameShown);

    // The attribution SDK (AttributionSdk is its static face).
    bool attributionStarted() const { return attributionStarted_; }
    void StartAttribution(const AttributionConfig& config);

    /// Delivers the initialisation completions that are due.
    void BeginFrame() override;
    /// Writes the events that are still waiting for the outbox.
    void OnApplicationQuit() override;

private:
    enum class InitState { NotStarted, Initializing, Initialized, Failed };
    struct PendingCompletion {
        long long requestedInFrame;
        InitCompleteCallback callback;
    };
    bool RefuseBeforeInit(const std::string& what) const;
    void Send(const char* sdk, const std::string& event, nlohmann::ordered_json params, std::optional<float> value = {});

    AnalyticsConfig config_;
    internal::AnalyticsOutbox outbox_;
    internal::ObserverList<AnalyticsLine> observers_;
    InitState appEvents_ = InitState::NotStarted;
    std::vector<PendingCompletion> pendingCompletions_;
    GameVisibilityCallback onGameVisibility_;
    bool attributionStarted_ = false;
};

}  // namespace engine
