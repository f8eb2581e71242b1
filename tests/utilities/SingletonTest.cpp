/*
 * Pins down how a TALVOR::Singleton resolves its one component: a placed copy is used silently,
 * duplicates are cut to the first, a missing one is created, and after a quit the answer is null.
 * Two small component types serve as subjects, one relying on the base's creation step and one
 * replacing it. Each test gets a fresh engine with both types registered, and the log lines show
 * whether Instance searched, created or answered from what it had already resolved.
 */
#include "support/TestContext.h"
#include "utilities/Singleton.h"

#include "engine/core/Messages.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestContext;

namespace {

// Counts its OnAwake calls, so a test can see that creation ran exactly once.
class Manager : public TALVOR::Singleton<Manager> {
    ENGINE_COMPONENT(Manager, "TALVOR.Manager", TALVOR::Singleton<Manager>)
public:
    int awakened = 0;

protected:
    void OnAwake() override { ++awakened; }
};

/// Declares its own creation step, which replaces the base's.
class OwnAwake : public TALVOR::Singleton<OwnAwake> {
    ENGINE_COMPONENT(OwnAwake, "OwnAwake", TALVOR::Singleton<OwnAwake>)
public:
    void Awake() override { ownStep = true; }
    bool ownStep = false;
    bool hooked = false;

protected:
    void OnAwake() override { hooked = true; }
};

struct SingletonBase : ::testing::Test {
    // Registration comes before the test body because the reload test's scenes name their
    // component by the string "TALVOR.Manager".
    void SetUp() override { RegisterTypes<Manager, OwnAwake>(); }
    TestContext ctx;
    size_t Lines() const { return ctx.log().lines.size(); }
};

}  // namespace

TEST_F(SingletonBase, OnePlacedCopyIsReturnedSilently) {
    auto* placed = ctx.Create("m")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), placed);
    EXPECT_EQ(Lines(), 0u);
    EXPECT_EQ(placed->awakened, 1);
}

TEST_F(SingletonBase, DuplicatesAreRepairedOnce) {
    auto* first = ctx.Create("a")->AddComponent<Manager>();
    GameObject* second = ctx.Create("b");
    // A Ref is held for the copy that will be destroyed, because it can still be tested
    // afterwards, where a raw pointer would dangle.
    Ref<Manager> secondCopy = second->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    ASSERT_EQ(Lines(), 1u);
    EXPECT_EQ(ctx.log().lines[0].level, LogLevel::Warning);
    EXPECT_EQ(ctx.log().lines[0].text,
              "[Singleton<TALVOR.Manager>] There should never be more than one Singleton of type TALVOR.Manager in "
              "the scene, but 2 were found. The first instance found will be used, and all others will be destroyed.");
    ctx.StepFrames(1);
    EXPECT_FALSE(secondCopy);
    EXPECT_NE(GameObject::Find("b"), nullptr) << "only the component goes";
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(Lines(), 1u) << "no new search once resolved";
}

TEST_F(SingletonBase, AMissingInstanceIsCreated) {
    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "(Singleton)TALVOR.Manager");
    ASSERT_EQ(Lines(), 1u);
    EXPECT_EQ(ctx.log().lines[0].level, LogLevel::Info);
    EXPECT_EQ(ctx.log().lines[0].text,
              "[Singleton<TALVOR.Manager>] An instance is needed in the scene and no existing instances were found, "
              "so a new instance will be created.");
    EXPECT_EQ(made->awakened, 1) << "its creation step ran at once";
    EXPECT_EQ(Manager::Instance(), made);
    EXPECT_EQ(Lines(), 1u);
}

TEST_F(SingletonBase, NothingIsAnsweredOnceTheApplicationQuits) {
    ctx.Create("m")->AddComponent<Manager>();
    ctx.engine().Quit();
    for (int i = 0; i < 2; ++i) EXPECT_EQ(OwnAwake::Instance(), nullptr) << "also for a type never resolved";
    EXPECT_EQ(Manager::Instance(), nullptr);
    // Two calls for OwnAwake and one for Manager make 3: a refusal is logged on each call, not
    // just on the first.
    EXPECT_EQ(ctx.log().Count(LogLevel::Warning), 3u);
    EXPECT_EQ(ctx.log().lines.back().text,
              "[Singleton<TALVOR.Manager>] Instance will not be returned because the application is quitting.");
    // The refused calls must not have created an object either.
    EXPECT_EQ(FindObjectsOfType<OwnAwake>().size(), 0u);
}

TEST_F(SingletonBase, AQuitOfAnotherApplicationDoesNotCount) {
    {
        // The second application lives and quits inside this block while ctx keeps running, so its
        // quit must leave the answer below false.
        TestContext other;
        other.engine().Quit();
    }
    EXPECT_FALSE(TALVOR::Singleton<>::Quitting());
}

TEST_F(SingletonBase, AnOwnCreationStepReplacesTheBase) {
    // OwnAwake's Awake does not call the base's, so nothing reaches OnAwake.
    auto* m = ctx.Create("o")->AddComponent<OwnAwake>();
    EXPECT_TRUE(m->ownStep);
    EXPECT_FALSE(m->hooked);
}

TEST_F(SingletonBase, ReloadsResolveToTheNewSceneAndPersistentOnesStay) {
    const std::string scene = R"({"objects": [
      {"id": 1, "name": "m", "components": [{"type": "TALVOR.Manager", "fields": {"_persistent": false}}]}]})";
    ASSERT_TRUE(ctx.engine().LoadSceneJson(scene));
    // The id is kept rather than the pointer, since a new component could reuse the freed address.
    const uint64_t before = Manager::Instance()->GetInstanceID();
    ASSERT_TRUE(ctx.engine().LoadSceneJson(scene));
    Manager* after = Manager::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->GetInstanceID(), before);

    const std::string persistent = R"({"objects": [
      {"id": 1, "name": "p", "components": [{"type": "TALVOR.Manager", "fields": {"_persistent": true}}]}]})";
    ASSERT_TRUE(ctx.engine().LoadSceneJson(persistent));
    Manager* kept = Manager::Instance();
    ASSERT_TRUE(ctx.engine().LoadSceneJson(persistent));
    EXPECT_EQ(Manager::Instance(), kept) << "the resolved survivor stays";
    // One copy survived the reload and one came with the new scene, which makes 2. No duplicate
    // warning follows, because Instance had already resolved to the survivor.
    EXPECT_EQ(FindObjectsOfType<Manager>().size(), 2u) << "the new copy is neither used nor destroyed";
    EXPECT_EQ(ctx.log().Count(LogLevel::Warning), 0u);
}
