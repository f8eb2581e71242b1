/*
 * Checks tweens that hand values to methods instead of moving a transform, and the callbacks and
 * lifetimes around them. A tween looks up its update and completion methods by name on its own
 * object or on a given target, and the fixture's Receiver records what arrives, in order and with
 * the frame. The tests then cover stopping, starting tweens from callbacks, wrong method names or
 * types, and objects destroyed in mid-tween. The final test runs without the tween world and
 * therefore outside the fixture.
 */
#include "TweenFixture.h"

#include "engine/core/ReflectionImpl.h"

using namespace engine;
using tween_test::Receiver;
using tween_test::TweenTest;

namespace {

Receiver* MakeReceiver(GameObject* go) { return go->AddComponent<Receiver>(); }

/// Starts a second tween from the completion of the first.
class Chainer : public Component {
    ENGINE_COMPONENT(Chainer, "TweenTest.Chainer", Component)
public:
    static void Reflect(TypeBuilder& t) { t.Method("Next", &Chainer::Next); }
    // Moves only y, so the x reached by the first tween stays as it is.
    void Next() { Tween::MoveTo(gameObject(), {0, 1, 0}, {.time = 0.25f, .easing = Ease::Linear, .axes = Axes::Y}); }
};

}  // namespace

TEST_F(TweenTest, ValueTweensDeliverTypedValuesByNameAndTheExactEndValueLast) {
    GameObject* go = Make("go");
    Receiver* r = MakeReceiver(go);
    const Vector2 v2from(0, -167), v2to(0, 228);
    const Vector3 v3from(1, 2, 3), v3to(-0.3f, 0.7f, 1.1f);
    const Color cfrom(1, 1, 1, 1), cto(0.2f, 0.1f, 0.05f, 1);
    // Four tweens run side by side on one object, one for each value type. At 60 frames per second
    // 0.3 s gives 18 updates and 2 s gives 120.
    Tween::ValueTo(*go, 0.0f, 0.1f, {.time = 0.3f, .onUpdate = "TakeFloat"});
    Tween::ValueTo(*go, v2from, v2to, {.time = 0.3f, .onUpdate = "TakeVector2"});
    Tween::ValueTo(*go, v3from, v3to, {.time = 0.3f, .onUpdate = "TakeVector3"});
    Tween::ValueTo(*go, cfrom, cto, {.time = 2.0f, .onUpdate = "TakeColor"});
    ctx.Simulate(2.5);

    ASSERT_EQ(r->floats.size(), 18u) << "one update per frame for 0.3 s";
    EXPECT_EQ(r->floats.back(), 0.1f);
    // Index 5 is the sixth update, at t = 6 / 18 = 1/3, hence the exponent -10 / 3.
    EXPECT_NEAR(r->floats[5], 0.1f * (1.0f - std::exp2(-10.0f / 3.0f)), 1e-6f) << "ease-out exponential by default";
    ASSERT_EQ(r->vector2s.size(), 18u);
    EXPECT_EQ(r->vector2s.back(), v2to);
    // The range from -167 to 228 is 395 wide. At t = 1 / 18 the value is already about -40.8, so
    // the start value itself is never delivered when there is no delay.
    EXPECT_NEAR(r->vector2s.front().y, -167.0f + 395.0f * (1.0f - std::exp2(-10.0f / 18.0f)), 1e-3f)
        << "the first update is one frame along, wherever the receiver stood";
    ASSERT_EQ(r->vector3s.size(), 18u);
    EXPECT_EQ(r->vector3s.back(), v3to);
    ASSERT_EQ(r->colors.size(), 120u);
    EXPECT_EQ(r->colors.back(), cto);
}

// The slide of a result screen: the tween lives on the panel's object and calls the screen
// manager's method.
TEST_F(TweenTest, UpdatesGoToTheNamedTargetWhileTheTweenBelongsToItsOwner) {
    GameObject* panel = Make("panel");
    GameObject* manager = Make("manager");
    Receiver* r = MakeReceiver(manager);
    Tween::ValueTo(*panel, Vector2(5, 5), Vector2(0, 0), {.time = 0.3f, .onUpdate = "TakeVector2", .onUpdateTarget = manager});
    EXPECT_EQ(Tween::Count(*panel), 1);
    EXPECT_EQ(Tween::Count(*manager), 0);
    ctx.StepFrames(5);
    // Stopping the owner must silence the calls to the manager, even though the manager has no
    // tween of its own. The count stays at the 5 updates made so far.
    Tween::Stop(*panel);
    ctx.StepFrames(30);
    EXPECT_EQ(r->vector2s.size(), 5u);
}

// The unlock progress: updates, then the completion method after the exact last value.
TEST_F(TweenTest, TheCompletionMethodFollowsTheLastUpdate) {
    GameObject* go = Make("go");
    Receiver* r = MakeReceiver(go);
    Tween::ValueTo(*go, 40.0f, 100.0f, {.time = 1, .onUpdate = "TakeFloat", .onComplete = "Done"});
    ctx.Simulate(1.5);
    // Has to be an ASSERT: the lines below index the last two calls and would read out of bounds
    // on a shorter list.
    ASSERT_GE(r->calls.size(), 2u);
    const auto& last = r->calls.back();
    const auto& beforeLast = r->calls[r->calls.size() - 2];
    EXPECT_EQ(last.what, "Done");
    EXPECT_EQ(beforeLast.what, "float");
    EXPECT_EQ(beforeLast.value, 100.0f);
    EXPECT_EQ(last.frame, beforeLast.frame);
    EXPECT_EQ(last.frame, 60);
}

// A coin's flight: on arrival it calls the animator's method with the coin.
TEST_F(TweenTest, ACompletionMethodGetsItsArgumentOnItsTarget) {
    GameObject* animator = Make("animator");
    Receiver* r = MakeReceiver(animator);
    GameObject* coin = Make("coin");
    // The coin has no Receiver; the completion target decides who is called, and the parameter
    // carries the coin along as a reference to the base type Object.
    Tween::MoveTo(*coin, {3, 3, 0}, {.time = 0.5f, .easing = Ease::Linear, .ignoreTimeScale = true,
                                     .onComplete = "Arrived", .onCompleteParams = Ref<Object>(coin),
                                     .onCompleteTarget = animator});
    ctx.Simulate(0.5);
    ASSERT_EQ(r->arrived.size(), 1u);
    EXPECT_EQ(r->arrived[0].Get(), coin);
    EXPECT_EQ(coin->transform().position(), Vector3(3, 3, 0));
}

// The braking of the run: 8 to 0 in 0.25 s, and 0 back to 8 in 0.35 s after a delay of 0.35 s,
// both through the same method.
TEST_F(TweenTest, ADelayedValueTweenStaysSilentUntilItsDelayHasPassed) {
    GameObject* player = Make("player");
    Receiver* r = MakeReceiver(player);
    Tween::ValueTo(*player, 8.0f, 0.0f, {.time = 0.25f, .onUpdate = "TakeFloat"});
    Tween::ValueTo(*player, 0.0f, 8.0f, {.time = 0.35f, .delay = 0.35f, .onUpdate = "TakeFloat"});

    ctx.StepFrames(15);
    EXPECT_EQ(r->floats.back(), 0.0f) << "stopped within a quarter of a second";
    // Frame 20 of the second tween's 21-frame delay. The 15 calls so far all come from the first
    // tween.
    ctx.StepFrames(5);
    EXPECT_EQ(r->floats.size(), 15u) << "no calls while the second waits out its delay";
    // The frame on which the delay runs out makes a call with the start value itself, at t = 0.
    ctx.StepFrames(1);
    EXPECT_EQ(r->floats.size(), 16u);
    EXPECT_EQ(r->floats.back(), 0.0f) << "the leg begins from its start value";
    ctx.StepFrames(20);
    EXPECT_LT(r->floats.back(), 8.0f);
    ctx.StepFrames(1);
    EXPECT_EQ(r->floats.back(), 8.0f) << "back at full speed 0.7 s after the call";
    ctx.StepFrames(30);
    // 15 calls from the first tween plus 1 + 21 from the second, which delivers its start value
    // and then one value per frame for 0.35 s. Nothing follows after the end.
    EXPECT_EQ(r->floats.size(), 37u);
}

TEST_F(TweenTest, StopEndsEveryTweenOnTheObjectAtOnceWithoutCallbacks) {
    GameObject* go = Make("go");
    GameObject* other = Make("other");
    Receiver* r = MakeReceiver(go);
    Tween::MoveTo(*go, {10, 0, 0}, {.time = 1, .onComplete = "Done"});
    Tween::ScaleTo(*go, {3, 3, 3}, {.time = 1});
    Tween::ValueTo(*go, 0.0f, 1.0f, {.time = 1, .onUpdate = "TakeFloat", .onComplete = "Done"});
    // Still waiting out its delay when Stop is called, so it checks that tweens which have not
    // begun are removed as well.
    Tween::MoveTo(*go, {0, 5, 0}, {.time = 1, .delay = 2});
    Tween::MoveTo(*other, {10, 0, 0}, {.time = 1});
    ctx.StepFrames(20);
    const Vector3 position = go->transform().position();
    const Vector3 scale = go->transform().localScale();
    const size_t calls = r->calls.size();

    Tween::Stop(*go);
    EXPECT_EQ(Tween::Count(*go), 0);
    // Longer than the 2 s delay plus 1 s of movement, so a surviving delayed tween would have
    // moved the object by then.
    ctx.Simulate(4);
    EXPECT_EQ(go->transform().position(), position);
    EXPECT_EQ(go->transform().localScale(), scale);
    EXPECT_EQ(r->calls.size(), calls);
    EXPECT_EQ(r->FirstFrameOf("Done"), -1);
    EXPECT_EQ(other->transform().position(), Vector3(10, 0, 0)) << "tweens of other objects go on";
}

TEST_F(TweenTest, StoppingFromAnUpdateMethodEndsTheTweenBeforeItsCompletion) {
    GameObject* go = Make("go");
    Receiver* r = MakeReceiver(go);
    // The first update already stops the tween, so of its 6 frames only one makes a call. The
    // world has to cope with tweens being removed while it is updating them.
    Tween::ValueTo(*go, 0.0f, 1.0f, {.time = 0.1f, .onUpdate = "StopOwnTweens", .onComplete = "Done"});
    ctx.Simulate(1);
    EXPECT_EQ(r->calls.size(), 1u);
    EXPECT_EQ(r->FirstFrameOf("Done"), -1);
}

TEST_F(TweenTest, ATweenStartedFromACallbackRunsFromTheNextFrame) {
    GameObject* mover = Make("mover");
    mover->AddComponent<Chainer>();
    Tween::MoveTo(*mover, {1, 0, 0}, {.time = 0.25f, .easing = Ease::Linear, .onComplete = "Next"});
    ctx.StepFrames(15);
    EXPECT_EQ(mover->transform().position(), Vector3(1, 0, 0));
    // The first tween has finished and the one started by its completion is already counted, but
    // has not moved anything yet. Its 15 steps begin with the next frame.
    EXPECT_EQ(Tween::Count(*mover), 1);
    ctx.StepFrames(15);
    EXPECT_EQ(mover->transform().position(), Vector3(1, 1, 0));
}

// One way of naming a bad completion method. The label becomes part of the test's name and may
// therefore hold only characters that are valid there; expectedText is a piece of the error that
// must be logged.
struct MissingMethodCase {
    const char* label;
    TweenArgs args;
    const char* expectedText;
};

class MissingMethods : public TweenTest, public ::testing::WithParamInterface<MissingMethodCase> {};

TEST_P(MissingMethods, AreOneErrorAtStartAndTheTweenStillRuns) {
    GameObject* go = Make("go");
    MakeReceiver(go);
    EXPECT_TRUE(Tween::ValueTo(*go, 0.0f, 1.0f, GetParam().args));
    EXPECT_TRUE(Tween::MoveTo(*go, {1, 0, 0}, GetParam().args));
    ctx.Simulate(1.5);
    // The value tween and the move share the same arguments and report once each. A bad completion
    // method must not prevent the tween from starting or reaching its end.
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 2u) << "one line per tween, at its start";
    EXPECT_TRUE(ctx.log().Contains(GetParam().expectedText, LogLevel::Error));
    EXPECT_EQ(go->transform().position(), Vector3(1, 0, 0));
    EXPECT_EQ(Tween::Count(*go), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingMethods,
    ::testing::Values(MissingMethodCase{"UnknownCompletion", {.time = 0.5f, .onComplete = "NoSuchMethod"}, "NoSuchMethod"},
                      MissingMethodCase{"CompletionArgumentOfTheWrongType",
                                        {.time = 0.5f, .onComplete = "TakeFloat", .onCompleteParams = Vector2(1, 1)},
                                        "takes float"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TweenTest, AnUnknownUpdateMethodIsOneErrorAndNoCrash) {
    GameObject* go = Make("go");
    Receiver* r = MakeReceiver(go);
    Tween::ValueTo(*go, 0.0f, 1.0f, {.time = 0.5f, .onUpdate = "ChangeSped", .onComplete = "Done"});
    // The method exists but takes another type. It must not be called with a converted or partial
    // value, which is why the list of floats is expected to be empty.
    Tween::ValueTo(*go, Vector2(0, 0), Vector2(1, 1), {.time = 0.5f, .onUpdate = "TakeFloat"});
    ctx.Simulate(1);
    // Each tween lasts 30 frames, so a report on every update would give far more than two.
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 2u);
    EXPECT_TRUE(ctx.log().Contains("ChangeSped", LogLevel::Error));
    EXPECT_TRUE(ctx.log().Contains("takes float, not Vector2", LogLevel::Error));
    EXPECT_NE(r->FirstFrameOf("Done"), -1) << "the completion still comes";
    EXPECT_TRUE(r->floats.empty());
}

TEST_F(TweenTest, ATweenWhoseObjectIsDestroyedEndsQuietly) {
    GameObject* go = Make("go");
    GameObject* child = Make("child");
    child->transform().SetParent(&go->transform());
    GameObject* listener = Make("listener");
    Receiver* l = MakeReceiver(listener);
    Tween::ValueTo(*go, 0.0f, 1.0f, {.time = 1, .onUpdate = "TakeFloat", .onUpdateTarget = listener,
                                     .onComplete = "Done", .onCompleteTarget = listener});
    // A ping-pong has no end of its own, so the world can only become empty if destroying the
    // parent ends the child's tween too.
    Tween::MoveTo(*child, {5, 5, 5}, {.time = 1, .loop = LoopType::PingPong});
    ctx.StepFrames(20);
    Destroy(go);
    ctx.Simulate(2);
    EXPECT_EQ(l->floats.size(), 20u) << "no update after the destruction was asked for";
    EXPECT_EQ(l->FirstFrameOf("Done"), -1);
    EXPECT_EQ(world().count(), 0) << "the child's tween ended with it";
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}

TEST_F(TweenTest, AnObjectDestroyedByItsOwnUpdateMethodGetsNoCompletion) {
    GameObject* go = Make("go");
    // A Ref is needed because the component is gone after the simulation; it then tests as false,
    // where a raw pointer would dangle.
    Ref<Receiver> r = MakeReceiver(go);
    GameObject* listener = Make("listener");
    Receiver* l = MakeReceiver(listener);
    // The completion goes to another object that survives, so a call made by mistake would be
    // recorded there.
    Tween::ValueTo(*go, 0.0f, 1.0f, {.time = 0.5f, .onUpdate = "DestroySelf", .onComplete = "Done", .onCompleteTarget = listener});
    ctx.Simulate(1);
    EXPECT_FALSE(r);
    EXPECT_EQ(l->FirstFrameOf("Done"), -1);
    EXPECT_EQ(world().count(), 0);
}

TEST_F(TweenTest, AnUpdateTargetDestroyedMidTweenIsSkipped) {
    GameObject* panel = Make("panel");
    GameObject* manager = Make("manager");
    MakeReceiver(manager);
    Tween::ValueTo(*panel, 0.0f, 1.0f, {.time = 1, .onUpdate = "TakeFloat", .onUpdateTarget = manager});
    ctx.StepFrames(10);
    Destroy(manager);
    // With the 10 frames before, this passes the tween's full second. The tween must run to its
    // end and be removed although nobody receives its values any more.
    ctx.Simulate(1);
    EXPECT_EQ(Tween::Count(*panel), 0);
}

TEST(TweensWithoutTheirWorld, LogOneErrorAndDoNothing) {
    // A plain context, to which no TweenWorld is added as the fixture would do.
    testing_support::TestContext ctx;
    GameObject* go = ctx.Create("go");
    EXPECT_FALSE(Tween::MoveTo(*go, {1, 1, 1}));
    EXPECT_FALSE(Tween::ScaleTo(*go, {2, 2, 2}));
    Tween::Stop(*go);
    ctx.Simulate(1.5);
    EXPECT_EQ(go->transform().position(), Vector3(0, 0, 0));
    // Two failed starts and a Stop share a single error line, so the missing world is not reported
    // at every call.
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(ctx.log().Contains("TweenWorld", LogLevel::Error));
}
