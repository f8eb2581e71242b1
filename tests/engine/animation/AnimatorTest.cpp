/*
 * Drives animators through small state machines written as JSON and checks which state they are
 * in, how they pose objects and which methods their clip events call. Most tests build one object
 * in the fixture, change parameters, step the test context's clock and then look at the state, the
 * transforms or the calls noted by a helper component. Parameters are acted on when a frame is
 * stepped, so a check of the state comes after at least one step. Frames last 1/60 s, which is why
 * half a second is counted as 30 frames. The last tests read controllers from a content folder,
 * from broken JSON and from clips without a length.
 */
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace engine;
using testing_support::TestContext;

namespace {

/// Receives clip events on the animated object and notes the frame of each call.
class Blade : public Component {
    ENGINE_COMPONENT(Blade, "Test.Blade", Component)
public:
    // Clip events name their method as text, so both methods have to be registered here under the
    // names that the JSON uses.
    static void Reflect(TypeBuilder& t) {
        t.Method("Strike", &Blade::Strike);
        t.Method("Cut", &Blade::Cut);
    }
    void Strike() { strikes.push_back(Time::frameCount()); }
    // Keeps the event's argument rather than the frame, so a test can see that the number in the
    // JSON arrives.
    void Cut(int n) { cuts.push_back(n); }
    std::vector<long long> strikes;
    std::vector<int> cuts;
};

// Shared by the tests of states and parameters. It names no default state, and the tests find the
// animator in Idle, the first one listed. Bite leads only back to Idle, and Sleep has no way to
// Bite. WatchUp can be entered from any state by its trigger and leaves without a condition once
// its half-second clip has played, because its exit time of 1 is the clip's full length.
constexpr const char* kHead = R"({
  "parameters": [ {"name": "Idle", "type": "bool", "default": true},
                  {"name": "Bite", "type": "bool"},
                  {"name": "WatchUp", "type": "trigger"} ],
  "states": [
    { "name": "Idle", "clip": {"length": 1, "loop": true},
      "transitions": [ {"to": "Bite", "conditions": [{"parameter": "Bite", "value": true}]},
                       {"to": "Sleep", "conditions": [{"parameter": "Idle", "value": false}]} ] },
    { "name": "Bite", "clip": {"length": 0.1},
      "transitions": [ {"to": "Idle", "conditions": [{"parameter": "Bite", "value": false}]} ] },
    { "name": "Sleep", "clip": {"length": 1},
      "transitions": [ {"to": "Idle", "conditions": [{"parameter": "Idle", "value": true}]} ] },
    { "name": "WatchUp", "clip": {"length": 0.5},
      "transitions": [ {"to": "Idle", "exitTime": 1} ] }
  ],
  "anyStateTransitions": [ {"to": "WatchUp", "conditions": [{"parameter": "WatchUp"}]} ]
})";

class AnimatorFixture : public ::testing::Test {
protected:
    // The context is a member, so it already exists when the types are registered here.
    AnimatorFixture() { RegisterAnimationTypes(); }

    // The default name Head matters: the test of unknown parameters looks for it in the warning.
    // Each call points `blade` at the newest object, so a test that made two animators would see
    // only the second one's events.
    Animator* MakeAnimator(const char* json, const std::string& name = "Head") {
        GameObject* go = ctx.Create(name);
        blade = go->AddComponent<Blade>();
        auto* animator = go->AddComponent<Animator>();
        // The controller is set after the component is added but before any frame is stepped, so
        // the first frame already runs with it.
        animator->controller = AnimatorController::FromJson(nlohmann::json::parse(json), "test");
        return animator;
    }

    TestContext ctx;
    Blade* blade = nullptr;
};

}  // namespace

TEST_F(AnimatorFixture, BoolParametersChooseTheState) {
    Animator* a = MakeAnimator(kHead);
    ctx.StepFrames(1);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_TRUE(a->GetBool("Idle")) << "parameters start at their defaults";

    struct Step {
        const char* parameter;
        bool value;
        const char* expected;
    };
    // The steps build on each other, since parameters keep their values from one to the next. Bite
    // set in the fourth step is still true in the fifth, when Idle becomes true again and Sleep
    // gives way to Idle.
    const Step steps[] = {
        {"Bite", true, "Bite"}, {"Bite", false, "Idle"}, {"Idle", false, "Sleep"},
        {"Bite", true, "Sleep"},  // Sleep has no way to Bite
        {"Idle", true, "Idle"},   // and from Idle the held Bite leads on at the next frame
    };
    for (const Step& s : steps) {
        a->SetBool(s.parameter, s.value);
        ctx.StepFrames(1);
        EXPECT_EQ(a->currentStateName(), s.expected) << s.parameter << " = " << s.value;
    }
    // No parameter changes here. A frame takes one transition at most in this chain: the last step
    // went from Sleep to Idle, and only now does the held Bite lead from Idle to Bite.
    ctx.StepFrames(1);
    EXPECT_EQ(a->currentStateName(), "Bite");
}

TEST_F(AnimatorFixture, TriggerIsConsumedByTheTransitionThatUsesIt) {
    Animator* a = MakeAnimator(kHead);
    ctx.StepFrames(1);
    a->SetTrigger("WatchUp");
    a->SetTrigger("WatchUp");  // setting it twice is still one trigger
    ctx.StepFrames(1);
    EXPECT_EQ(a->currentStateName(), "WatchUp");
    // A trigger can be read like a bool: true while it waits, false once a transition has used it.
    EXPECT_FALSE(a->GetBool("WatchUp"));

    // Half a second plays the WatchUp clip to its end, so its exit time leads back to Idle. Had
    // the second SetTrigger been queued, the transition from any state would fire again here or in
    // the second that follows.
    ctx.Simulate(0.5);
    EXPECT_EQ(a->currentStateName(), "Idle") << "back after the clip, and not taken again";
    ctx.Simulate(1.0);
    EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(AnimatorFixture, ResetTriggerCancelsIt) {
    Animator* a = MakeAnimator(kHead);
    a->SetTrigger("WatchUp");
    // Both calls come before the first frame, so the trigger is gone before any transition has
    // looked at it.
    a->ResetTrigger("WatchUp");
    ctx.StepFrames(2);
    EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(AnimatorFixture, ExitTimeWaitsForTheClipToFinish) {
    Animator* a = MakeAnimator(R"({
      "parameters": [ {"name": "Go", "type": "bool", "default": true} ],
      "states": [
        { "name": "A", "clip": {"length": 0.5},
          "transitions": [ {"to": "B", "exitTime": 1, "conditions": [{"parameter": "Go", "value": true}]} ] },
        { "name": "B" } ]
    })");
    // 29 frames are 29/60 s, about 0.483 s of the 0.5 s clip, and the thirtieth reaches exactly
    // its end. State B has no clip at all, which is allowed.
    ctx.StepFrames(29);
    EXPECT_EQ(a->currentStateName(), "A") << "the condition holds from the start, the clip has not ended";
    ctx.StepFrames(1);
    EXPECT_EQ(a->currentStateName(), "B") << "the frame at which 0.5 s have played";
}

TEST_F(AnimatorFixture, ClipKeysPoseAChildByPath) {
    Animator* a = MakeAnimator(R"({
      "states": [ { "name": "Swing", "clip": { "length": 1, "curves": [
        {"path": "Arm/Hand", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 4, 0]}]},
        {"path": "Arm/Hand", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]},
        {"path": "Arm", "property": "scale", "keys": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 1, "value": [3, 1, 1]}]}
      ] } } ]
    })");
    // The children are made and attached after the controller is set but before the first frame.
    // The path Arm/Hand is followed by name from the animated object, which is not part of the
    // path itself.
    GameObject* arm = ctx.Create("Arm");
    GameObject* hand = ctx.Create("Hand");
    arm->transform().SetParent(&a->transform(), false);
    hand->transform().SetParent(&arm->transform(), false);

    // Halfway between keys at 0 and 1 s, the position (0, 0, 0) to (2, 4, 0) gives (1, 2, 0), and
    // the turn from 0 to 90 degrees gives 45. The scale curve has just reached its first key.
    ctx.Simulate(0.5);
    const Transform& h = hand->transform();
    EXPECT_NEAR(h.localPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(h.localPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(h.localEulerAngles().y, 45.0f, 1e-2f);
    EXPECT_NEAR(arm->transform().localScale().x, 1.0f, 1e-4f) << "before its first key a curve holds that key";

    // This brings the total to 1.5 s on a clip of 1 s that does not loop. The comparisons after it
    // are exact because the last key is to be taken as it stands, without rounding from
    // interpolation.
    ctx.Simulate(1.0);
    EXPECT_EQ(h.localPosition(), Vector3(2, 4, 0)) << "a finished clip holds its last pose exactly";
    EXPECT_EQ(arm->transform().localScale(), Vector3(3, 1, 1));
    // With a tolerance of zero this is an exact comparison. None of the three curves has an empty
    // path, so nothing may move the root.
    EXPECT_NEAR(a->transform().localPosition().x, 0.0f, 0.0f) << "the animated object itself is not touched";
}

TEST_F(AnimatorFixture, MissingPathIsWarnedAndSkipped) {
    MakeAnimator(R"({"states": [ {"name": "S", "clip": {"length": 1, "curves": [
        {"path": "Nowhere", "property": "position", "keys": [{"time": 0, "value": [1, 1, 1]}]} ]}} ]})");
    // The path is looked up while the animator runs, so frames are needed before the warning can
    // be expected.
    ctx.StepFrames(2);
    EXPECT_TRUE(ctx.log().Contains("animates Nowhere in state S", LogLevel::Warning));
}

TEST_F(AnimatorFixture, BlendMovesFromThePoseAtTheTransition) {
    Animator* a = MakeAnimator(R"({
      "parameters": [ {"name": "Up", "type": "trigger"} ],
      "states": [
        { "name": "Down", "clip": {"curves": [ {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]} ]},
          "transitions": [ {"to": "Up", "duration": 0.5, "conditions": [{"parameter": "Up"}]} ] },
        { "name": "Up", "clip": {"curves": [ {"property": "position", "keys": [{"time": 0, "value": [0, 2, 0]}]} ]} } ]
    })");
    // Puts the animator in Down first, so that there is a pose to blend from when the trigger
    // comes. These curves give no path and therefore move the animated object itself.
    ctx.StepFrames(1);
    a->SetTrigger("Up");
    ctx.StepFrames(1);
    EXPECT_TRUE(a->isInTransition());
    // A quarter of a second is half of the 0.5 s blend, so y lies midway between 0 and 2. The
    // second quarter completes it, and y must then be exactly 2 with no remainder of the old pose.
    ctx.Simulate(0.25);
    EXPECT_NEAR(a->transform().localPosition().y, 1.0f, 1e-3f);
    ctx.Simulate(0.25);
    EXPECT_FALSE(a->isInTransition());
    EXPECT_EQ(a->transform().localPosition().y, 2.0f);
}

TEST_F(AnimatorFixture, EventsCallMethodsByNameAtTheirTimeOnEveryLoop) {
    MakeAnimator(R"({"states": [ {"name": "Chop", "clip": {"length": 0.5, "loop": true, "events": [
        {"time": 0.25, "method": "Strike"}, {"time": 0, "method": "Cut", "argument": 7} ]}} ]})");
    // Frame 14 is at about 0.233 s, just short of the event at 0.25 s. The events are listed out
    // of time order in the JSON, which must not matter.
    ctx.StepFrames(14);
    EXPECT_TRUE(blade->strikes.empty());
    ctx.StepFrames(1);
    EXPECT_EQ(blade->strikes, (std::vector<long long>{15})) << "0.25 s is reached at frame 15";
    // Reaches frame 59. The second loop began at frame 30, so its Strike falls at 30 + 15 = 45,
    // and the third loop is still one frame away.
    ctx.StepFrames(44);
    EXPECT_EQ(blade->strikes, (std::vector<long long>{15, 45}));
    EXPECT_EQ(blade->cuts, (std::vector<int>{7, 7})) << "an event at 0 fires at the start of each loop (frames 1, 30)";
    ctx.StepFrames(1);
    EXPECT_EQ(blade->cuts.size(), 3u) << "the third loop starts at frame 60";
}

TEST_F(AnimatorFixture, EventAtTheEndOfAOnceClipFiresOnce) {
    MakeAnimator(R"({"states": [ {"name": "Slam", "clip": {"length": 0.5, "events": [
        {"time": 0.5, "method": "Strike"} ]}} ]})");
    // Runs 120 frames, four times the clip's length. The event lies exactly on the end, so it has
    // to fire on reaching frame 30 and stay quiet while the finished clip is held.
    ctx.Simulate(2.0);
    EXPECT_EQ(blade->strikes, (std::vector<long long>{30}));
}

TEST_F(AnimatorFixture, UnknownParameterWarnsOncePerName) {
    Animator* a = MakeAnimator(kHead);
    a->SetBool("Jump", true);
    a->SetTrigger("Jump");
    EXPECT_FALSE(a->GetBool("Jump"));
    a->SetBool("Dance", true);
    // Four calls use two unknown names: Jump three times, through three different methods, and
    // Dance once. The count of 2 shows that the methods share one record of names already warned
    // about, and that reading an unknown bool gives false.
    EXPECT_EQ(ctx.log().Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(ctx.log().Contains("The animator on Head has no parameter named Jump.", LogLevel::Warning));
}

TEST_F(AnimatorFixture, DisabledAnimatorStandsStill) {
    Animator* a = MakeAnimator(R"({"states": [ {"name": "Chop", "clip": {"length": 1, "loop": true,
        "curves": [ {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]} ],
        "events": [ {"time": 0.1, "method": "Strike"} ]}} ]})");
    a->SetEnabled(false);
    ctx.Simulate(1.0);
    EXPECT_EQ(a->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_TRUE(blade->strikes.empty());
    EXPECT_EQ(a->normalizedTime(), 0.0f);

    // The second spent disabled is not caught up. After half a second x is 0.5 and the event at
    // 0.1 s has fired once, so the clip started from its beginning.
    a->SetEnabled(true);
    ctx.Simulate(0.5);
    EXPECT_NEAR(a->transform().localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(blade->strikes.size(), 1u);
}

TEST_F(AnimatorFixture, ParametersCanBeSetBeforeTheObjectIsActive) {
    Animator* a = MakeAnimator(kHead);
    a->gameObject().SetActive(false);
    // Idle has a default of true, so ending in Sleep shows that activating the object does not put
    // the defaults back over a value set earlier.
    a->SetBool("Idle", false);
    a->gameObject().SetActive(true);
    ctx.StepFrames(1);
    EXPECT_EQ(a->currentStateName(), "Sleep");
}

// ---- the controller file ------------------------------------------------------------------------

TEST(AnimatorControllerFile, LoadsFromTheContentFolderThroughASceneField) {
    // The content folder has to be known when the context is built, so this test makes its own
    // context instead of using the fixture.
    const auto content = testing_support::MakeTempDir("brochette-anim");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the scene asks for it.
    std::ofstream(content / "knife.json") << R"({"states": [ {"name": "Chop", "clip": {"length": 0.5, "loop": true,
        "events": [ {"time": 0.25, "method": "Strike"} ]}} ]})";
    EngineConfig config;
    config.contentDir = content;
    TestContext ctx(config);
    RegisterAnimationTypes();
    // The scene names its components as text, so Test.Blade must be registered before the scene is
    // loaded.
    RegisterTypes<Blade>();
    ASSERT_TRUE(ctx.engine().LoadSceneJson(R"({"objects": [ {"id": 1, "name": "Knife", "components": [
        {"type": "Test.Blade"},
        {"type": "Animator", "enabled": false, "fields": {"controller": "knife.json"}} ]} ]})"));
    GameObject* knife = GameObject::Find("Knife");
    auto* animator = knife->GetComponent<Animator>();
    // The controller field is filled from the file even though the component is disabled.
    ASSERT_TRUE(animator->controller);
    ctx.Simulate(1.0);
    EXPECT_TRUE(knife->GetComponent<Blade>()->strikes.empty()) << "disabled in the scene";
    animator->SetEnabled(true);
    // One second is two loops of 0.5 s, with Strike at 0.25 s and 0.75 s.
    ctx.Simulate(1.0);
    EXPECT_EQ(knife->GetComponent<Blade>()->strikes.size(), 2u);
    std::filesystem::remove_all(content);
}

TEST(AnimatorControllerFile, BrokenEntriesAreReportedAndSkipped) {
    struct Case {
        const char* json;
        const char* error;
        size_t states;  // still read
    };
    // A fault costs only the entry it is in: a second state A is dropped and the first kept, a bad
    // transition, curve or event leaves its state, and an unknown default state leaves A. Only the
    // list without a usable state ends with none.
    const Case cases[] = {
        {R"({"states": []})", "no usable state", 0},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state A: named twice", 1},
        {R"({"states": [{"name": "A", "transitions": [{"to": "Z", "exitTime": 1}]}]})", "state A, transition 0: \"to\" names no state", 1},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "state A, transition 0: a transition needs a condition or an exit time", 1},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "X"}]}]}]})",
         "state A, transition 0: a condition names no parameter", 1},
        {R"({"parameters": [{"name": "B", "type": "bool"}],
            "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "B"}]}]}]})",
         "state A, transition 0: the condition on B needs a value of true or false", 1},
        {R"({"parameters": [{"name": "B", "type": "float"}], "states": [{"name": "A"}]})", "parameter B: type must be", 1},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "colour", "keys": []}]}}]})",
         "state A, curve 0: property must be", 1},
        {R"({"states": [{"name": "A", "clip": {"events": [{"time": 1}]}}]})", "state A, event 0: an event needs", 1},
        {R"({"defaultState": "Q", "states": [{"name": "A"}]})", "defaultState: names no state", 1},
    };
    for (const Case& c : cases) {
        // A new context for each case gives it an empty log, so a line from an earlier case cannot
        // satisfy this one.
        TestContext ctx;
        const auto controller = AnimatorController::FromJson(nlohmann::json::parse(c.json), "broken.json");
        EXPECT_TRUE(ctx.log().Contains(std::string("Animator controller broken.json: ") + c.error, LogLevel::Error))
            << c.json;
        // A missing controller counts as one with no states, so the first case passes either way.
        EXPECT_EQ(controller ? controller->states.size() : 0u, c.states) << c.json;
        if (controller) {
            for (const auto& s : controller->states) EXPECT_TRUE(s.transitions.empty()) << c.json;
        }
    }
}

TEST(AnimatorControllerFile, ClipLengthDefaultsToItsLastMoment) {
    TestContext ctx;
    // No length is given, so it comes from the latest time in the clip: the key at 0.75 s, not the
    // last key listed (0.25 s) or the event at 0.5 s. These times have exact float values, so they
    // can be compared for equality.
    const auto c = AnimatorController::FromJson(nlohmann::json::parse(R"({"states": [{"name": "A", "clip": {
        "curves": [{"property": "scale", "keys": [{"time": 0.75, "value": [1, 1, 1]}, {"time": 0.25, "value": [0, 0, 0]}]}],
        "events": [{"time": 0.5, "method": "Strike"}]}}]})"), "t");
    ASSERT_TRUE(c);
    const AnimationClip& clip = c->states[0].clip;
    EXPECT_EQ(clip.length, 0.75f);
    EXPECT_EQ(clip.curves[0].keys.front().time, 0.25f) << "keys are sorted by time";
}
