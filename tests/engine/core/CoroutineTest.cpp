/*
 * Checks when coroutines run, wait and stop, measured in frame numbers. Sequencer's coroutines
 * note each step they reach together with the current frame, and FrameOf reads those notes back
 * after the test has stepped the engine. Churner instead counts the ticks of an endless sequence,
 * to show that StopAllCoroutines still reaches it after other sequences have ended, been stopped
 * or started it. The expected numbers rest on StepFrames advancing 1/60 s a frame.
 */
#include "support/TestContext.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestContext;

namespace {

/// Runs a scripted sequence and notes the frame at which each step happened.
class Sequencer : public Component {
    ENGINE_COMPONENT(Sequencer, "Sequencer", Component)
public:
    // What happened and at which frame, in the order it happened; a repeated step such as "tick"
    // adds an entry each time.
    std::vector<std::pair<std::string, long long>> marks;

    // "begin" is noted inside StartCoroutine, before any frame passes. The second wait is counted
    // from the frame at which the first one ended, so the two delays add up.
    Coroutine ScaledThenReal(double scaled, double real) {
        Mark("begin");
        co_await WaitForSeconds(scaled);
        Mark("scaled");
        co_await WaitForSecondsRealtime(real);
        Mark("real");
    }
    Coroutine EveryFrame(int n) {
        for (int i = 0; i < n; ++i) {
            Mark("tick");
            co_await NextFrame();
        }
    }
    // SetActive does not cut off the body that calls it: "after" is still noted in the same run,
    // and the stop shows only at the following wait.
    Coroutine DeactivateSelfAfter(double s) {
        co_await WaitForSeconds(s);
        Mark("before");
        gameObject().SetActive(false);
        Mark("after");  // the sequence stops when it next waits
        co_await NextFrame();
        Mark("never");
    }

private:
    void Mark(const std::string& what) { marks.emplace_back(what, Time::frameCount()); }
};

// Gives the frame of the first matching mark. A step that was not reached gives -1 and not 0,
// because 0 is a real frame: a sequence started before any StepFrames call marks its first step
// there.
long long FrameOf(const Sequencer& s, const std::string& what) {
    for (auto& [w, f] : s.marks)
        if (w == what) return f;
    return -1;
}

}  // namespace

TEST(TimedSequences, RunToTheFirstWaitAtOnceAndResumeAfterTheWait) {
    TestContext ctx;
    auto* s = ctx.Create("s")->AddComponent<Sequencer>();
    ctx.StepFrames(1);  // frame 1
    s->StartCoroutine(s->ScaledThenReal(0.5, 0.25));
    EXPECT_EQ(FrameOf(*s, "begin"), 1);
    ctx.StepFrames(60);
    // 0.5 s is 30 frames, so 1 + 30 = 31; the 0.25 s after it is 15 more, which gives 46.
    EXPECT_EQ(FrameOf(*s, "scaled"), 31) << "0.5 s counted from the end of frame 1";
    EXPECT_EQ(FrameOf(*s, "real"), 46);
}

TEST(TimedSequences, ScaledWaitsStretchUnderSlowMotionRealWaitsDoNot) {
    TestContext ctx;
    auto* s = ctx.Create("s")->AddComponent<Sequencer>();
    Time::SetTimeScale(0.05f);
    // At scale 0.05 each frame adds 0.05/60 scaled seconds, so the first wait takes 60 frames. The
    // real wait of 0.65 s is 39 frames at any scale: 60 + 39 = 99.
    s->StartCoroutine(s->ScaledThenReal(0.05, 0.65));
    // Stops one frame short, so that the next single step pins the resume to exactly frame 60.
    ctx.StepFrames(59);
    EXPECT_EQ(FrameOf(*s, "scaled"), -1) << "0.05 scaled seconds take one real second at 0.05";
    ctx.StepFrames(1);
    EXPECT_EQ(FrameOf(*s, "scaled"), 60);
    ctx.StepFrames(39);
    EXPECT_EQ(FrameOf(*s, "real"), 99) << "a real-time wait ignores the time scale";
}

TEST(TimedSequences, NextFrameResumesOncePerFrame) {
    TestContext ctx;
    auto* s = ctx.Create("s")->AddComponent<Sequencer>();
    s->StartCoroutine(s->EveryFrame(3));
    // More frames than ticks: the loop ends after its third wait, so the extra frames must add no
    // marks.
    ctx.StepFrames(5);
    ASSERT_EQ(s->marks.size(), 3u);
    EXPECT_EQ(s->marks[0].second, 0);
    EXPECT_EQ(s->marks[1].second, 1);
    EXPECT_EQ(s->marks[2].second, 2);
}

TEST(TimedSequences, StopWhenTheirObjectIsDeactivatedOrDestroyed) {
    TestContext ctx;
    auto* s = ctx.Create("s")->AddComponent<Sequencer>();
    s->StartCoroutine(s->DeactivateSelfAfter(0.1));
    // The 0.1 s wait is over after about 6 frames; the rest give a sequence that wrongly went on
    // time to reach "never".
    ctx.StepFrames(30);
    EXPECT_NE(FrameOf(*s, "after"), -1);
    EXPECT_EQ(FrameOf(*s, "never"), -1);
    EXPECT_EQ(ctx.engine().coroutines().running(), 0u);

    auto* t = ctx.Create("t")->AddComponent<Sequencer>();
    t->StartCoroutine(t->ScaledThenReal(1.0, 1.0));
    // The sequence is suspended in its first wait here. Destroying the object must also remove it
    // from the scheduler's running count, not merely keep it from resuming.
    Destroy(&t->gameObject());
    ctx.StepFrames(120);
    EXPECT_EQ(ctx.engine().coroutines().running(), 0u);
}

TEST(TimedSequences, StopAllOnAComponent) {
    TestContext ctx;
    auto* s = ctx.Create("s")->AddComponent<Sequencer>();
    s->StartCoroutine(s->ScaledThenReal(0.2, 0.2));
    s->StartCoroutine(s->EveryFrame(100));
    s->StopAllCoroutines();
    // 30 frames is well past the 0.2 s wait (12 frames), so a sequence that had survived the stop
    // would have marked "scaled" by now.
    ctx.StepFrames(30);
    EXPECT_EQ(FrameOf(*s, "scaled"), -1);
    EXPECT_EQ(s->marks.size(), 2u);  // "begin" and the first "tick"
}

TEST(TimedSequences, ADisabledComponentKeepsItsSequences) {
    TestContext ctx;
    auto* s = ctx.Create("s")->AddComponent<Sequencer>();
    s->StartCoroutine(s->ScaledThenReal(0.1, 0.1));
    // Unlike deactivating the object, disabling the component leaves its sequences running: both
    // 0.1 s waits end within the 30 frames.
    s->SetEnabled(false);
    ctx.StepFrames(30);
    EXPECT_NE(FrameOf(*s, "real"), -1);
}

namespace {

/// Sequences that come and go in the ways the scheduler must follow, each leaving one running
/// sequence on the component that StopAllCoroutines must then stop.
class Churner : public Component {
    ENGINE_COMPONENT(Churner, "Churner", Component)
public:
    int survivorTicks = 0;

    // Has no end of its own, so it leaves the scheduler only by being stopped. The first tick is
    // counted during StartCoroutine.
    Coroutine Survivor() {
        for (;;) {
            ++survivorTicks;
            co_await NextFrame();
        }
    }
    Coroutine EndsAfterOneFrame() { co_await NextFrame(); }
    Coroutine EndsAtOnce() { co_return; }
    /// Stops every sequence of its component while it runs, then starts the survivor.
    Coroutine StopsItsOwnThenStartsSurvivor() {
        co_await NextFrame();
        // This stops the calling sequence too, yet its body runs on to the next wait. The survivor
        // is started after the stop and so is not covered by it.
        StopAllCoroutines();
        StartCoroutine(Survivor());
        co_await NextFrame();
    }
    Coroutine StartsSurvivorFromWithin() {
        // The survivor runs to its own first wait inside this call, before the outer sequence has
        // reached one, so the scheduler takes on the inner sequence while the outer is still in
        // its first run.
        StartCoroutine(Survivor());
        co_await NextFrame();
    }
};

}  // namespace

TEST(TimedSequences, StopAllStopsWhatIsLeftAfterOthersEndedOrWereStopped) {
    // The lambdas capture nothing, which lets them convert to the plain function pointer in
    // `start`.
    const struct {
        const char* what;
        void (*start)(Churner&);
    } cases[] = {
        {"the survivor beside sequences that end at once and after a frame",
         [](Churner& c) {
             c.StartCoroutine(c.EndsAtOnce());
             c.StartCoroutine(c.EndsAfterOneFrame());
             c.StartCoroutine(c.Survivor());
         }},
        {"the survivor started after an earlier StopAll", [](Churner& c) {
             c.StartCoroutine(c.Survivor());
             c.StopAllCoroutines();
             c.StartCoroutine(c.Survivor());
         }},
        {"the survivor started by a sequence that stopped its own component's",
         [](Churner& c) {
             c.StartCoroutine(c.EndsAfterOneFrame());
             c.StartCoroutine(c.StopsItsOwnThenStartsSurvivor());
         }},
        {"the survivor started from within another sequence's first run",
         [](Churner& c) { c.StartCoroutine(c.StartsSurvivorFromWithin()); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // A new engine for each case, so the running count at the end covers that case's sequences
        // alone.
        TestContext ctx;
        auto* c = ctx.Create("c")->AddComponent<Churner>();
        test.start(*c);
        ctx.StepFrames(5);
        // If the survivor had not ticked at all, the unchanged count below would prove nothing.
        ASSERT_GT(c->survivorTicks, 0);
        c->StopAllCoroutines();
        // Read after the stop, so a single tick in the next five frames makes the comparison fail.
        const int ticks = c->survivorTicks;
        ctx.StepFrames(5);
        EXPECT_EQ(c->survivorTicks, ticks);
        EXPECT_EQ(ctx.engine().coroutines().running(), 0u);
    }
}
