// StaticEvent<Args...>: an event that belongs to a type rather than to one object
// (ItemManager::OnItemUnlocked, DeveloperOptions::OnSwitchedDevMode), so it outlives every scene.
// The handler list is an immutable snapshot that Subscribe and Unsubscribe replace under a lock:
// both are safe from any thread, and a raise on the main thread calls the handlers of the
// snapshot it took, whatever changes meanwhile. The lock guards only the pointer swap, never a
// handler call, so a handler may subscribe or unsubscribe.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace TALVOR {

template <class... Args>
class StaticEvent {
public:
    using Handler = std::function<void(Args...)>;
    /// Names one subscription, for Unsubscribe.
    using SubscriptionId = uint64_t;

    /// Starts with one handler that does nothing, so that a raise never finds the list empty.
    StaticEvent() : handlers_(std::make_shared<const List>(List{Entry{0, [](Args...) {}}})) {}
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;

    /// Adds `handler` after those already subscribed.
    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = nextId_.fetch_add(1, std::memory_order_relaxed);
        Replace([&](const List& current) {
            List next = current;
            next.push_back(Entry{id, handler});
            return next;
        });
        return id;
    }

    /// Removes the subscription; an id that is not subscribed changes nothing.
    void Unsubscribe(SubscriptionId id) {
        Replace([id](const List& current) {
            List next;
            next.reserve(current.size());
            for (const Entry& e : current)
                if (e.id != id) next.push_back(e);
            return next;
        });
    }

    /// Calls every handler in subscription order. Raised by the owning type, on the main thread.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = Snapshot();
        for (const Entry& e : *snapshot) e.handler(args...);
    }

    /// Handlers subscribed, the built-in one included.
    size_t handlerCount() const { return Snapshot()->size(); }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> Snapshot() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return handlers_;
    }

    // The new list is built under the lock so that two changes at once cannot lose one another.
    template <class Change>
    void Replace(Change change) {
        const std::lock_guard<std::mutex> lock(mutex_);
        handlers_ = std::make_shared<const List>(change(*handlers_));
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const List> handlers_;
    std::atomic<SubscriptionId> nextId_{1};
};

}  // namespace TALVOR
