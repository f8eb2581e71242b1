/*
 * Drives tweens of position, rotation and scale frame by frame and compares the transform with
 * values worked out by hand. A test makes objects through the fixture, starts tweens on them,
 * steps the context and reads the transform back. One step is 1/60 s, so a tween of 0.5 s spans 30
 * frames. Values in mid-leg get a tolerance, while many end values are compared exactly, because a
 * finished leg must land on its target and not merely near it. The last tests turn to timing:
 * delays, the time scale, the first step and inactive objects.
 */
#include "TweenFixture.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

float Yaw(const Transform& t) { return t.eulerAngles().y; }

/// Angle in degrees between two rotations.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    // The absolute value is needed because q and -q are the same rotation; without it equal
    // rotations could read as 360 degrees apart. The min keeps a dot product rounded just above 1
    // from turning acos into NaN. The result lies between 0 and 180 and has no sign.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

}  // namespace

// The ingredient's bob: world height to 2 and back, one second per leg, the other coordinates
// untouched, under a parent so that world space is what moves.
TEST_F(TweenTest, PingPongOfTheWorldHeightSwingsBetweenTheSceneHeightAndTheTarget) {
    GameObject* parent = Make("parent", {1, 1, 0});
    GameObject* ing = Make("ing", {3, 0.5f, 7});
    // Parenting keeps the world position here, so the bob still starts at height 0.5 although the
    // local height becomes -0.5. A tween working in local space would peak at world height 3
    // instead of 2.
    ing->transform().SetParent(&parent->transform());
    Tween::MoveTo(*ing, {0, 2, 0}, {.time = 1, .easing = Ease::Linear, .loop = LoopType::PingPong, .axes = Axes::Y});

    struct Check {
        int frame;
        float y;
    };
    int frame = 0;
    // The frames count from the start of the test, so each pass steps only the difference. Half a
    // leg is 30 frames: 0.5 + (2 - 0.5) / 2 = 1.25.
    for (const Check c : {Check{30, 1.25f}, Check{60, 2.0f}, Check{90, 1.25f}, Check{120, 0.5f}, Check{150, 1.25f}, Check{180, 2.0f}}) {
        ctx.StepFrames(c.frame - frame);
        frame = c.frame;
        const Vector3 p = ing->transform().position();
        EXPECT_NEAR(p.y, c.y, 1e-4f) << "frame " << c.frame;
        EXPECT_NEAR(p.x, 3.0f, 1e-5f);
        EXPECT_NEAR(p.z, 7.0f, 1e-5f);
    }
    EXPECT_EQ(Tween::Count(*ing), 1) << "a ping-pong never ends by itself";
}

TEST_F(TweenTest, AnIngredientAlreadyAtTheTargetHeightStaysPut) {
    GameObject* ing = Make("ing", {0, 2, 5});
    // Start and target height are equal, so the leg has no distance to cover. The comparison below
    // is exact: neither rounding nor the unselected x and z of the target may shift the object.
    Tween::MoveTo(*ing, {0, 2, 0}, {.easing = Ease::Linear, .loop = LoopType::PingPong, .axes = Axes::Y});
    ctx.Simulate(2.5);
    EXPECT_EQ(ing->transform().position(), Vector3(0, 2, 5));
}

// The stick's bob: local height to -0.4 at 0.5 units per second, so each leg of 0.6 units takes
// 1.2 s (72 frames), while the parent runs along.
TEST_F(TweenTest, SpeedBasedLegsLastDistanceOverSpeedInLocalSpace) {
    GameObject* player = Make("player", {0, 1, 0});
    GameObject* stick = Make("stick");
    stick->transform().SetParent(&player->transform(), false);
    // The local position is set after parenting, so it is the offset from the player that the
    // tween starts from.
    stick->transform().SetLocalPosition({0.1f, 0.2f, 0.3f});
    Tween::MoveTo(*stick, {0, -0.4f, 0},
                  {.speed = 0.5f, .easing = Ease::Linear, .loop = LoopType::PingPong, .space = Space::Local, .axes = Axes::Y});

    struct Check {
        int frame;
        float localY;
    };
    int frame = 0;
    // Frame 36 is half of the first leg: 0.2 - 0.3 = -0.1. Frame 144 is back at the start and
    // frame 216 ends the third leg.
    for (const Check c : {Check{36, -0.1f}, Check{72, -0.4f}, Check{108, -0.1f}, Check{144, 0.2f}, Check{216, -0.4f}}) {
        ctx.StepFrames(c.frame - frame);
        frame = c.frame;
        player->transform().SetPosition({0, 1, static_cast<float>(frame)});  // the run moves the parent
        const Vector3 p = stick->transform().localPosition();
        EXPECT_NEAR(p.y, c.localY, 1e-4f) << "frame " << c.frame;
        EXPECT_FLOAT_EQ(p.x, 0.1f);
        EXPECT_FLOAT_EQ(p.z, 0.3f);
    }
}

TEST_F(TweenTest, EaseOutExpoFollowsItsCurveAndSnapsToTheEnd) {
    GameObject* go = Make("go");
    // No easing is given, so this relies on the exponential ease-out being the default.
    Tween::MoveTo(*go, {10, 0, 0}, {.time = 0.5f});
    ctx.StepFrames(3);  // t = 0.1
    EXPECT_NEAR(go->transform().position().x, 5.0f, 1e-3f);
    // Frame 29 of 30 must still be short of the target. The curve itself would stop at about 9.99,
    // so reaching exactly 10 on the next frame takes the snap.
    ctx.StepFrames(26);
    EXPECT_LT(go->transform().position().x, 10.0f);
    ctx.StepFrames(1);
    EXPECT_EQ(go->transform().position(), Vector3(10, 0, 0));
    EXPECT_EQ(Tween::Count(*go), 0);
}

TEST_F(TweenTest, PositionTweensOfSeveralAxesLeaveTheOthersToWhateverElseMovesThem) {
    GameObject* head = Make("head", {5, 0, 0});
    Tween::MoveTo(*head, {0, -6.21f, 10.29f}, {.time = 0.75f, .space = Space::Local, .axes = Axes::Y | Axes::Z});
    ctx.StepFrames(10);
    // Something else moves x by 1 while the tween runs. The tween must write only y and z: if it
    // also wrote back the x it started with, the result would be 5 and not 6.
    head->transform().SetLocalPosition(head->transform().localPosition() + Vector3(1, 0, 0));
    ctx.StepFrames(40);
    EXPECT_EQ(head->transform().localPosition(), Vector3(6, -6.21f, 10.29f));
}

TEST_F(TweenTest, AnAxisNamedInSceneDataSelectsTheCoordinate) {
    GameObject* fork = Make("fork", {1, 2, 3});
    // The target is -4 on all three coordinates, so a wrongly selected axis would show in the
    // position.
    Tween::MoveTo(*fork, {-4, -4, -4}, {.time = 0.5f, .axes = AxesFromName("y")});
    ctx.Simulate(0.5);
    EXPECT_EQ(fork->transform().position(), Vector3(1, -4, 3));
    EXPECT_EQ(AxesFromName("x"), Axes::X);
    EXPECT_EQ(AxesFromName("z"), Axes::Z);
}

TEST_F(TweenTest, AnUnknownAxisNameIsAnErrorAndNoTween) {
    GameObject* fork = Make("fork", {1, 2, 3});
    // Axis names are case-sensitive: "x" is known and "X" is not. The start is refused with false,
    // and no tween is left to count.
    EXPECT_FALSE(Tween::MoveTo(*fork, {0, 0, 0}, {.axes = AxesFromName("X")}));
    EXPECT_TRUE(ctx.log().Contains("names no axis", LogLevel::Error));
    EXPECT_EQ(Tween::Count(*fork), 0);
}

TEST_F(TweenTest, RotationToAnAbsoluteAngleTakesTheShortestWay) {
    GameObject* go = Make("go");
    go->transform().SetEulerAngles({0, 350, 0});
    Tween::RotateTo(*go, {0, 10, 0}, {.time = 1, .easing = Ease::Linear});
    ctx.StepFrames(30);
    // DeltaAngle compares across the wrap, so a yaw read as 359.9999 counts as close to 0. The
    // long way round would be at 180 here.
    EXPECT_NEAR(DeltaAngle(Yaw(go->transform()), 0.0f), 0.0f, 1e-3f) << "350 to 10 goes through 0, not back round";
    ctx.StepFrames(30);
    EXPECT_NEAR(Yaw(go->transform()), 10.0f, 1e-3f);
}

TEST_F(TweenTest, WorldYawOfAChildLeavesItsOtherAnglesAlone) {
    GameObject* parent = Make("parent");
    parent->transform().SetEulerAngles({0, 30, 0});
    GameObject* ing = Make("ing");
    ing->transform().SetParent(&parent->transform());
    // The angles are set after parenting and are world angles, so the parent's yaw of 30 must not
    // show up in the result. Only the yaw is tweened; 20 and 40 have to survive the conversion to
    // local space.
    ing->transform().SetEulerAngles({20, 0, 40});
    Tween::RotateTo(*ing, {0, 180, 0}, {.time = 0.5f, .axes = Axes::Y});
    ctx.Simulate(0.5);
    const Vector3 e = ing->transform().eulerAngles();
    EXPECT_NEAR(e.x, 20.0f, 1e-3f);
    EXPECT_NEAR(e.y, 180.0f, 1e-3f);
    EXPECT_NEAR(e.z, 40.0f, 1e-3f);
}

// The skewer's spin: -360 degrees about its own z every 0.85 s, restarting without end.
TEST_F(TweenTest, AnAddedTurnLoopsAboutTheObjectsOwnAxis) {
    GameObject* skewer = Make("skewer");
    skewer->transform().SetEulerAngles({0, -90, 0});
    const Quaternion start = skewer->transform().rotation();
    const Vector3 forward = skewer->transform().forward();
    // A turn of -360 degrees ends in the orientation it started from, so the tween has to follow
    // the angle itself. Interpolating between the start and end rotations would not move at all.
    Tween::RotateAdd(*skewer, {0, 0, -360}, {.time = 0.85f, .easing = Ease::Linear, .loop = LoopType::Restart});

    ctx.StepFrames(17);  // 0.2833 s: a third of a turn
    EXPECT_NEAR(AngleBetween(skewer->transform().rotation(), start), 120.0f, 0.05f);
    EXPECT_NEAR(glm::length(skewer->transform().forward() - forward), 0.0f, 1e-5f) << "the turn is about its own z";
    ctx.StepFrames(34);  // 0.85 s
    EXPECT_NEAR(AngleBetween(skewer->transform().rotation(), start), 0.0f, 0.05f);
    // Ten full turns in all. The tight tolerance would reveal an error that builds up with each
    // restart.
    ctx.StepFrames(51 * 9);  // nine more turns
    EXPECT_NEAR(AngleBetween(skewer->transform().rotation(), start), 0.0f, 0.05f);
    EXPECT_EQ(Tween::Count(*skewer), 1);
}

// Entering a rolling section: the spin and a turn to a world yaw of -90 run together.
TEST_F(TweenTest, AnAddedSpinAndAnAbsoluteYawComposeOnOneObject) {
    GameObject* skewer = Make("skewer");
    Tween::RotateAdd(*skewer, {0, 0, -360}, {.time = 0.85f, .easing = Ease::Linear, .loop = LoopType::Restart});
    Tween::RotateTo(*skewer, {0, -90, 0}, {.time = 0.5f, .axes = Axes::Y});
    // The yaw is done after 30 frames while the spin, 51 frames per turn, goes on for the other
    // 10.
    ctx.StepFrames(40);
    EXPECT_NEAR(DeltaAngle(Yaw(skewer->transform()), -90.0f), 0.0f, 1e-3f);
    const float roll = skewer->transform().eulerAngles().z;
    // The roll should be -360 * 40 / 51, about -282.4 degrees, which is the same angle as 77.6.
    // DeltaAngle makes the two forms compare equal.
    EXPECT_NEAR(DeltaAngle(roll, -360.0f * 40 / 51), 0.0f, 0.1f) << "the spin kept turning meanwhile";
}

TEST_F(TweenTest, AnAddedTurnWithEasingEndsExactlyTheAmountFurther) {
    GameObject* player = Make("player");
    Tween::RotateAdd(*player, {0, 0, -120}, {.time = 0.2f});
    ctx.Simulate(0.2);
    // The easing curve alone would stop 120 / 1024, about 0.12 degrees, short, which is more than
    // the tolerance allows.
    EXPECT_NEAR(AngleBetween(player->transform().rotation(), EulerToQuaternion({0, 0, -120})), 0.0f, 0.01f);
    // The second turn adds to where the first one ended: -120 + 240 = 120.
    Tween::RotateAdd(*player, {0, 0, 240}, {.time = 0.2f});
    ctx.Simulate(0.2);
    EXPECT_NEAR(AngleBetween(player->transform().rotation(), EulerToQuaternion({0, 0, 120})), 0.0f, 0.01f);
}

TEST_F(TweenTest, ScalePingPongPulsesBetweenTheSceneScaleAndTheTarget) {
    GameObject* button = Make("button");
    button->transform().SetLocalScale({1.2f, 1.2f, 1.2f});
    Tween::ScaleTo(*button, {0.8f, 0.8f, 0.8f}, {.time = 0.75f, .easing = Ease::Linear, .loop = LoopType::PingPong});
    // One leg of 0.75 s is 45 frames. Both turning points are compared exactly, so repeated pulses
    // cannot drift.
    ctx.StepFrames(45);
    EXPECT_EQ(button->transform().localScale(), Vector3(0.8f));
    ctx.StepFrames(45);
    EXPECT_EQ(button->transform().localScale(), Vector3(1.2f));
}

// The pickup's punch: 1.75 x the current scale after a delay of 0.1 s, lasting 0.5 s.
TEST_F(TweenTest, APunchSwellsAndLandsExactlyOnTheStartingScale) {
    GameObject* ing = Make("ing");
    // Three different components, so that mixing up axes or using one factor for all would be
    // noticed.
    const Vector3 rest(0.33f, 0.5f, 0.7f);
    ing->transform().SetLocalScale(rest);
    Tween::PunchScale(*ing, 1.75f * rest, {.time = 0.5f, .delay = 0.1f});

    ctx.StepFrames(6);
    EXPECT_EQ(ing->transform().localScale(), rest) << "nothing moves during the delay";
    float largest = 0;
    // Stops one frame before the end of the 30-frame punch; the frame after the loop must restore
    // the scale exactly.
    for (int i = 0; i < 29; ++i) {
        ctx.StepFrames(1);
        largest = std::max(largest, ing->transform().localScale().x);
    }
    EXPECT_GT(largest, rest.x * 1.5f);
    ctx.StepFrames(1);
    EXPECT_EQ(ing->transform().localScale(), rest);
    EXPECT_EQ(Tween::Count(*ing), 0);
}

// The order slot is punched at every arrival, 0.25 s apart, each punch lasting 0.25 s.
TEST_F(TweenTest, PunchesInQuickSuccessionNeverCreepAwayFromTheRestingScale) {
    GameObject* slot = Make("slot");
    slot->transform().SetLocalScale({1, 1, 1});
    for (int k = 0; k < 5; ++k) {
        Tween::PunchScale(*slot, {1.25f, 1.25f, 0}, {.time = 0.25f});
        // A punch lasts 15 frames. After 7 the next one begins in mid-ring, after 15 the last one
        // has just ended. A punch that took the swollen scale of that moment as its resting scale
        // would settle away from 1.
        ctx.StepFrames(k % 2 ? 15 : 7);  // some start while the last one still rings
    }
    ctx.Simulate(0.5);
    EXPECT_EQ(slot->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, AScaleShakeStaysWithinItsShrinkingReachAndEndsOnTheStartingScale) {
    GameObject* dest = Make("dest");
    const Vector3 rest(2, 2, 2);
    const Vector3 amount(0.125f, 0.125f, 0);
    dest->transform().SetLocalScale(rest);
    Tween::ShakeScale(*dest, amount, {.time = 0.5f});
    bool moved = false;
    for (int frame = 1; frame < 30; ++frame) {
        ctx.StepFrames(1);
        const Vector3 off = dest->transform().localScale() - rest;
        // The reach shrinks in a straight line over the 30 frames: at frame 15 the offset may be
        // at most 0.0625. The small addition only absorbs rounding.
        const float reach = 0.125f * (1.0f - frame / 30.0f) + 1e-5f;
        EXPECT_LE(std::abs(off.x), reach);
        EXPECT_LE(std::abs(off.y), reach);
        // The amount for z is 0, so that axis may not move at all.
        EXPECT_EQ(off.z, 0.0f);
        moved = moved || off.x != 0;
    }
    // Without this check a shake that did nothing would pass the bounds above.
    EXPECT_TRUE(moved);
    ctx.StepFrames(1);
    EXPECT_EQ(dest->transform().localScale(), rest);
}

// A recorded run replays in builds of other compilers, so the axes take the engine's draws in
// a fixed order: x, then y, then z.
TEST_F(TweenTest, AScaleShakeDrawsItsAxesFromTheEnginesGeneratorInTheOrderXYZ) {
    GameObject* dest = Make("dest");
    const Vector3 amount(1, 2, 4);
    // With a starting scale of 0 the scale read back is the offset itself.
    dest->transform().SetLocalScale({0, 0, 0});
    Tween::ShakeScale(*dest, amount, {.time = 0.5f});
    // This is a copy of the generator, taken after the shake is started and before its first
    // update. It repeats the draws the update is about to make without using them up, and holds
    // only if starting a shake draws nothing.
    Random same = ctx.engine().random();
    ctx.StepFrames(1);
    // Each axis is drawn uniformly in [-reach, reach], the reach being `amount` shrunk by one
    // factor for all three: the offsets stand to each other as the draws do.
    float side[3];
    for (float& s : side) s = 2 * same.Value() - 1;
    const Vector3 off = dest->transform().localScale();
    // The common factor is recovered from x and then used to predict y and z. After 1 of 30 frames
    // it should be near 29 / 30, about 0.967. The unequal amounts 1, 2 and 4 expose draws taken in
    // another order.
    const float shrink = off.x / (amount.x * side[0]);
    EXPECT_GT(shrink, 0.9f);
    EXPECT_LE(shrink, 1.0f);
    EXPECT_NEAR(off.y, shrink * amount.y * side[1], 1e-4f);
    EXPECT_NEAR(off.z, shrink * amount.z * side[2], 1e-4f);
}

TEST_F(TweenTest, AShakeShorterThanAFrameEndsOnItsFirstUpdate) {
    GameObject* dest = Make("dest");
    // 0.01 s is less than one step of about 0.0167 s, so the first update already passes the end
    // and must leave the starting scale.
    Tween::ShakeScale(*dest, {0.125f, 0.125f, 0}, {.time = 0.01f});
    ctx.StepFrames(1);
    EXPECT_EQ(dest->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(Tween::Count(*dest), 0);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    GameObject* real = Make("real");
    GameObject* scaled = Make("scaled");
    Time::SetTimeScale(0.05f);
    Tween::MoveTo(*real, {1, 0, 0}, {.time = 1, .easing = Ease::Linear, .ignoreTimeScale = true});
    Tween::MoveTo(*scaled, {1, 0, 0}, {.time = 1, .easing = Ease::Linear});
    // One real second passes, but only 0.05 scaled seconds, so the scaled tween has covered a
    // twentieth of its way.
    ctx.StepFrames(60);
    EXPECT_EQ(real->transform().position().x, 1.0f);
    EXPECT_NEAR(scaled->transform().position().x, 0.05f, 1e-4f);
}

// The fork's way back: 0.35 s of delay, counted in scaled time, then 0.5 real seconds.
TEST_F(TweenTest, TheDelayOfARealTimeTweenCountsScaledTime) {
    GameObject* fork = Make("fork");
    Time::SetTimeScale(0.5f);
    Tween::MoveTo(*fork, {2, 0, 0}, {.time = 0.5f, .delay = 0.35f, .easing = Ease::Linear, .ignoreTimeScale = true});
    // At half speed 0.35 scaled seconds take 0.7 real seconds, which is 42 frames. The 30 frames
    // after that are the 0.5 s leg in real time; in scaled time it would take 60.
    ctx.StepFrames(42);  // 0.35 scaled seconds at half speed
    EXPECT_EQ(fork->transform().position().x, 0.0f);
    ctx.StepFrames(15);
    EXPECT_NEAR(fork->transform().position().x, 1.0f, 1e-4f);
    ctx.StepFrames(15);
    EXPECT_EQ(fork->transform().position().x, 2.0f);
}

TEST_F(TweenTest, TheDelayIsWaitedBeforeEveryLeg) {
    GameObject* go = Make("go");
    Tween::MoveTo(*go, {1, 0, 0}, {.time = 1, .delay = 0.5f, .easing = Ease::Linear, .loop = LoopType::PingPong});
    struct Check {
        int frame;
        float x;
    };
    int frame = 0;
    // Frames 0 to 30 wait, 30 to 90 move out, 90 to 120 wait at 1, 120 to 180 move back, and then
    // the next wait begins. Frames 110 and 200 fall inside waits.
    for (const Check c : {Check{30, 0}, Check{60, 0.5f}, Check{90, 1}, Check{110, 1}, Check{120, 1}, Check{150, 0.5f}, Check{180, 0}, Check{200, 0}}) {
        ctx.StepFrames(c.frame - frame);
        frame = c.frame;
        EXPECT_NEAR(go->transform().position().x, c.x, 1e-4f) << "frame " << c.frame;
    }
}

TEST_F(TweenTest, StartValuesAreReadWhenTheFirstLegBegins) {
    GameObject* go = Make("go");
    Tween::MoveTo(*go, {10, 0, 0}, {.time = 1, .delay = 0.5f, .easing = Ease::Linear});
    ctx.StepFrames(10);
    // Moved during the delay of 30 frames. Half way from 4 to 10 is 7; a start value read at the
    // call would give 5.
    go->transform().SetPosition({4, 0, 0});
    ctx.StepFrames(50);  // the leg is half way
    EXPECT_NEAR(go->transform().position().x, 7.0f, 1e-4f);
}

TEST_F(TweenTest, ATweenStartedInAFrameTakesItsFirstStepInTheNext) {
    GameObject* go = Make("go");
    ctx.StepFrames(1);
    Tween::MoveTo(*go, {1, 0, 0}, {.time = 0.5f, .easing = Ease::Linear});
    // The frame that was already over when the tween started does not count towards it, so 29
    // steps must not be enough.
    ctx.StepFrames(29);
    EXPECT_LT(go->transform().position().x, 1.0f);
    ctx.StepFrames(1);
    EXPECT_EQ(go->transform().position().x, 1.0f) << "30 steps of 1/60 s after the frame it began in";
}

TEST_F(TweenTest, TweensOfAnInactiveObjectWaitUntilItIsActiveAgain) {
    GameObject* go = Make("go");
    Tween::MoveTo(*go, {1, 0, 0}, {.time = 0.5f, .easing = Ease::Linear});
    ctx.StepFrames(15);
    go->SetActive(false);
    // Time spent inactive is not made up for: the tween resumes from the middle and needs its
    // remaining 15 frames.
    ctx.StepFrames(60);
    EXPECT_NEAR(go->transform().position().x, 0.5f, 1e-4f);
    go->SetActive(true);
    ctx.StepFrames(15);
    EXPECT_EQ(go->transform().position().x, 1.0f);
}
