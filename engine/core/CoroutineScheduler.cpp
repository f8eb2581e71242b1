/*
 * Keeps suspended sequences in a list and resumes those whose wait is over. Both a first run and a
 * later resume go through one routine, which either records the new wait or destroys the finished
 * frame. Stopping merely marks an entry while any sequence runs, and the sweep at the end of the
 * resume pass frees it.
 */
#include "engine/core/CoroutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

// Swallowing the exception takes the coroutine to its final suspend point, so RunUntilWait sees it
// as done and frees it.
void Coroutine::promise_type::unhandled_exception() {
    Log::Error("A timed sequence ended with an exception; it is stopped.");
}

CoroutineScheduler::~CoroutineScheduler() {
    for (auto& e : entries_) e.handle.destroy();
    for (auto& e : added_) e.handle.destroy();
}

// On false the frame is already destroyed and the caller must drop its handle. The outer values
// are saved because a running sequence may start another, which nests this call.
bool CoroutineScheduler::RunUntilWait(Entry& e, const TimeState& now) {
    const Coroutine::Handle outer = current_;
    const Component* outerOwner = currentOwner_;
    const bool outerStopped = currentStopped_;
    current_ = e.handle;
    currentOwner_ = e.owner;
    currentStopped_ = false;
    e.handle.promise().wait = {};
    e.handle.resume();
    const bool stopped = currentStopped_;
    current_ = outer;
    currentOwner_ = outerOwner;
    currentStopped_ = outerStopped;
    if (stopped || e.handle.done()) {
        e.handle.destroy();
        return false;
    }
    const WaitRequest& w = e.handle.promise().wait;
    e.start = w.kind == WaitKind::RealSeconds ? now.realtimeSinceStartup : now.time;
    e.startFrame = now.frameCount;
    return true;
}

void CoroutineScheduler::Start(Component& owner, Coroutine sequence, const TimeState& now) {
    Entry e{sequence.Release(), &owner, 0, 0, false};
    if (!e.handle) return;
    if (!RunUntilWait(e, now)) return;
    ++owner.runningSequences_;
    (resuming_ || current_ ? added_ : entries_).push_back(e);
}

void CoroutineScheduler::Resume(const TimeState& now) {
    resuming_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // A wait begun in frame 10 is first looked at in frame 11, even one of zero seconds.
        if (e.stopped || now.frameCount <= e.startFrame) continue;
        const WaitRequest& w = e.handle.promise().wait;
        bool due = true;
        if (w.kind == WaitKind::ScaledSeconds) due = now.time - e.start >= w.seconds - kTimeEpsilon;
        else if (w.kind == WaitKind::RealSeconds) due = now.realtimeSinceStartup - e.start >= w.seconds - kTimeEpsilon;
        if (!due) continue;
        Entry copy = e;
        if (!RunUntilWait(copy, now)) {
            // Stopped while it ran (already marked), or come to its end.
            if (!entries_[i].stopped) MarkStopped(entries_[i]);
            // RunUntilWait destroyed the frame, so the handle is cleared to keep the sweep below
            // from destroying it again.
            entries_[i].handle = {};
        } else {
            entries_[i] = copy;
        }
    }
    resuming_ = false;
    std::erase_if(entries_, [](Entry& e) {
        if (!e.stopped) return false;
        if (e.handle) e.handle.destroy();
        return true;
    });
    for (auto& e : added_) {
        if (e.stopped) e.handle.destroy();
        else entries_.push_back(e);
    }
    added_.clear();
}

void CoroutineScheduler::MarkStopped(Entry& e) {
    e.stopped = true;
    --e.owner->runningSequences_;
}

void CoroutineScheduler::StopAll(const Component& owner) {
    // Comes before the count test because a sequence in its first run is not counted yet.
    if (current_ && currentOwner_ == &owner) currentStopped_ = true;  // ends when it suspends
    if (owner.runningSequences_ == 0) return;
    auto mark = [&](std::vector<Entry>& list) {
        for (auto& e : list)
            if (e.owner == &owner && !e.stopped) {
                if (e.handle == current_) e.handle = {};  // destroyed by RunUntilWait
                MarkStopped(e);
            }
    };
    mark(entries_);
    mark(added_);
    if (!resuming_ && !current_) {
        std::erase_if(entries_, [](Entry& e) {
            if (!e.stopped) return false;
            if (e.handle) e.handle.destroy();
            return true;
        });
    }
}

}  // namespace engine
