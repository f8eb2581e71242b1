/*
 * Checks which lifecycle steps a component gets, in what order and how often. Recorder writes
 * entries such as "a:Awake" to a journal shared by the tests; a test steps the engine and then
 * compares the journal, whole or filtered by prefix with Only. Some tests clear it midway so that
 * only later steps count. The physics counts depend on how frame time adds up against the fixed
 * step, which is 0.02 s where the test sets nothing else.
 */
#include "Recorder.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

using namespace engine;
using core_test::Journal;
using core_test::Recorder;
using testing_support::TestContext;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    // The journal outlives a single test, so entries left by an earlier one would break the exact
    // comparisons.
    void SetUp() override { Journal().clear(); }
    TestContext ctx;
};

// Keeps the journal's order. The rfind from position 0 matches only at the start of an entry, so
// "a:" picks all steps of object a and "a:Update" leaves out "a:FixedUpdate".
std::vector<std::string> Only(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& s : Journal())
        if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
}

}  // namespace

TEST_F(Lifecycle, StepsRunInFrameOrder) {
    // A fixed step as long as a frame makes exactly one FixedUpdate fall due in the first frame;
    // at 0.02 s none would.
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    GameObject* go = ctx.Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    ctx.StepFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update",
                                                   "a:LateUpdate"}));
    Journal().clear();
    Destroy(go);
    EXPECT_TRUE(Journal().empty()) << "destruction waits for the end of the frame";
    ctx.StepFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectsGetNoStepsUntilActivated) {
    GameObject* parent = ctx.Create("p");
    GameObject* child = ctx.Create("c");
    child->transform().SetParent(&parent->transform());
    // Done before the component is added, so even Awake is held back until the parent becomes
    // active.
    parent->SetActive(false);
    child->AddComponent<Recorder>();
    ctx.StepFrames(3);
    EXPECT_TRUE(Journal().empty());
    // The child's own flag stays true; it is inactive only through its parent.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    ctx.StepFrames(1);
    EXPECT_EQ(Only("c:").front(), "c:Awake");
    // Index 2 because Awake and OnEnable come first.
    EXPECT_EQ(Only("c:")[2], "c:Start");
}

TEST_F(Lifecycle, DisabledComponentGetsNoPerFrameSteps) {
    GameObject* go = ctx.Create("a");
    auto* r = go->AddComponent<Recorder>();
    ctx.StepFrames(1);
    r->SetEnabled(false);
    // Cleared after disabling, so the OnDisable entry is not taken for a per-frame step.
    Journal().clear();
    ctx.StepFrames(2);
    EXPECT_TRUE(Journal().empty());
    r->SetEnabled(true);
    ctx.StepFrames(1);
    EXPECT_EQ(Only("a:").front(), "a:OnEnable");
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a:Start"), 0) << "Start runs once per component";
}

TEST_F(Lifecycle, TimeScaleZeroMeansNoPhysicsSteps) {
    GameObject* go = ctx.Create("a");
    go->AddComponent<Recorder>();
    Time::SetTimeScale(0.0f);
    ctx.StepFrames(10);
    // With the scale at 0 no game time builds up towards a fixed step, while Update still runs
    // once a frame.
    EXPECT_TRUE(Only("a:FixedUpdate").empty());
    EXPECT_EQ(Only("a:Update").size(), 10u);
}

TEST_F(Lifecycle, ALongFrameCatchesUpAFewPhysicsStepsAndDropsTheRest) {
    GameObject* go = ctx.Create("a");
    go->AddComponent<Recorder>();
    // Gets Awake, OnEnable and Start out of the way before the counts begin.
    ctx.StepFrames(1);
    Journal().clear();
    ctx.engine().Step(5.0f);  // a long stall: at most 1/3 s of game time, 16 steps' worth
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6);
    EXPECT_EQ(Only("a:FixedUpdate").size(), 5u);
    // What the stall still owed is not run later: the next frames step as usual, and the
    // per-frame steps stay one a frame.
    Journal().clear();
    ctx.StepFrames(6);  // 0.1 s: five 0.02 s steps
    EXPECT_EQ(Only("a:FixedUpdate").size(), 5u);
    EXPECT_EQ(Only("a:Update").size(), 6u);
}

TEST_F(Lifecycle, FramesOfUpToFivePhysicsStepsRunThemAll) {
    GameObject* go = ctx.Create("a");
    go->AddComponent<Recorder>();
    ctx.engine().Step(0.1f);  // exactly five steps: the bound itself drops nothing
    // 0.05 s is two and a half steps: two run and 0.01 s is carried over. The 0.01 s frame below
    // completes that half, which makes the eighth.
    ctx.engine().Step(0.05f);
    EXPECT_EQ(Only("a:FixedUpdate").size(), 7u);  // 0.15 s and the half step left over
    ctx.engine().Step(0.01f);
    EXPECT_EQ(Only("a:FixedUpdate").size(), 8u);
}

TEST_F(Lifecycle, QuitNoticeReachesActiveComponents) {
    GameObject* go = ctx.Create("a");
    go->AddComponent<Recorder>();
    ctx.engine().Quit();
    // The notice arrives during Quit itself; no frame is stepped, and the component has not even
    // had its Start.
    EXPECT_EQ(Only("a:OnApplicationQuit").size(), 1u);
    EXPECT_TRUE(Application::isQuitting());
}

namespace {
class Spawner : public Component {
    ENGINE_COMPONENT(Spawner, "Spawner", Component)
public:
    void Update() override {
        // Without this flag each frame would add another "late" object and its entries to the
        // journal.
        if (done) return;
        done = true;
        CreateGameObject("late")->AddComponent<Recorder>();
    }
    bool done = false;
};
}  // namespace

TEST_F(Lifecycle, ObjectsMadeDuringAFrameStartBeforeTheirFirstUpdate) {
    ctx.Create("s")->AddComponent<Spawner>();
    ctx.StepFrames(1);
    // Awake and OnEnable run at once inside AddComponent, but Start waits for the next frame,
    // since the object was made while this frame's updates were already running.
    EXPECT_EQ(Only("late:"), (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    ctx.StepFrames(1);
    EXPECT_EQ(Only("late:")[2], "late:Start");
    // The first frame's 1/60 s is short of a 0.02 s step; the second brings the total to about
    // 0.033 s, so one step falls due, and it must come after Start.
    EXPECT_EQ(Only("late:")[3], "late:FixedUpdate");
}
