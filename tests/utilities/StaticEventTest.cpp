/*
 * Checks the handler list of StaticEvent: call order, removal by id, removal from inside a
 * handler, and changes made by several threads during raises. A new event already counts one
 * built-in handler, so the expected counts are one more than the number of subscribers.
 */
#include "utilities/StaticEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using TALVOR::StaticEvent;

TEST(StaticEvent, RaisesEveryHandlerInSubscriptionOrder) {
    StaticEvent<int> event;
    EXPECT_EQ(event.handlerCount(), 1u) << "the built-in handler that does nothing";
    event.Raise(1);  // harmless with nobody listening

    std::vector<std::string> calls;
    const auto first = event.Subscribe([&](int v) { calls.push_back("first " + std::to_string(v)); });
    const auto second = event.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "second 2"}));

    event.Unsubscribe(first);
    // A repeated removal and an unknown id must both leave the second handler in place.
    event.Unsubscribe(first);
    event.Unsubscribe(12345);
    calls.clear();
    event.Raise(3);
    EXPECT_EQ(calls, std::vector<std::string>{"second 3"});
    event.Unsubscribe(second);
    EXPECT_EQ(event.handlerCount(), 1u);
}

TEST(StaticEvent, AHandlerMayUnsubscribeWhileTheEventIsRaised) {
    StaticEvent<> event;
    int calls = 0;
    // Declared ahead of the lambda, which captures it by reference and so sees the id assigned
    // after Subscribe has returned.
    StaticEvent<>::SubscriptionId self = 0;
    self = event.Subscribe([&] {
        ++calls;
        event.Unsubscribe(self);
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(StaticEvent, ConcurrentChangesLoseNoHandler) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    GTEST_SKIP() << "this build has no threads";
#endif
    StaticEvent<int> event;
    std::atomic<int> total{0};
    constexpr int THREADS = 8, PER_THREAD = 200;
    std::atomic<bool> done{false};
    // The main thread keeps raising while the others change the list.
    std::thread raiser([&] {
        while (!done) event.Raise(0);
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t)
        workers.emplace_back([&] {
            std::vector<StaticEvent<int>::SubscriptionId> mine;
            for (int i = 0; i < PER_THREAD; ++i) mine.push_back(event.Subscribe([&](int v) { total += v; }));
            // Every second id goes: 100 of 200 per thread remain, so 8 threads leave 800 handlers,
            // or 801 with the built-in one.
            for (int i = 0; i < PER_THREAD; i += 2) event.Unsubscribe(mine[static_cast<size_t>(i)]);
        });
    for (std::thread& w : workers) w.join();
    // Set only after the workers have joined, so raising goes on throughout their changes.
    done = true;
    raiser.join();
    EXPECT_EQ(event.handlerCount(), 1u + THREADS * PER_THREAD / 2);
    total = 0;
    event.Raise(1);
    EXPECT_EQ(total, THREADS * PER_THREAD / 2);
}
