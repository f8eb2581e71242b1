// CoroutineScheduler: resumes the timed sequences of the current engine once per frame.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class Component;
struct TimeState;

class CoroutineScheduler {
public:
    ~CoroutineScheduler();
    /// Runs `sequence` to its first wait and keeps it, owned by `owner`, until it ends.
    void Start(Component& owner, Coroutine sequence, const TimeState& now);
    /// Resumes every sequence whose wait has elapsed at `now`.
    void Resume(const TimeState& now);
    /// Ends every sequence of `owner` (it may be the one running now; it ends when it suspends).
    void StopAll(const Component& owner);
    size_t running() const { return entries_.size(); }

private:
    struct Entry {
        Coroutine::Handle handle;
        Component* owner;
        double start;
        long long startFrame;
        bool stopped;
    };
    bool RunUntilWait(Entry& e, const TimeState& now);
    static void MarkStopped(Entry& e);
    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    bool resuming_ = false;
    Coroutine::Handle current_{};
    const Component* currentOwner_ = nullptr;
    bool currentStopped_ = false;
};

}  // namespace engine
