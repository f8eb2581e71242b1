/*
 * Loads small JSON scenes and templates from a content folder and checks the objects, references
 * and log lines they give. A test writes its files first, then loads a scene by number, where 0
 * stands for main.json, and looks the objects up by name. Loading through the engine takes effect
 * at once, while SceneManager::LoadScene waits for the end of the frame, so tests using it must
 * step a frame before they look.
 */
#include "ContentFolder.h"

#include "engine/core/Prefab.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
using core_test::Holder;
using core_test::Journal;
using core_test::Recorder;
using testing_support::TestContext;

namespace {

using SceneFiles = core_test::ContentFolder;

// Object 1 refers to object 2, which comes later in the file, so references can be settled only
// once the objects exist. The same id 2 gives a GameObject, its Transform or its Recorder,
// depending on the type of the field that holds it.
const char* kScene = R"({
  "objects": [
    {"id": 1, "name": "root", "tag": "Player", "position": [1, 2, 3],
     "components": [{"type": "Holder", "fields": {
        "speed": 2.5, "number": 3, "flag": true, "label": "hi", "kind": 2, "offset": [1, 0, 0],
        "tint": "#ff8000", "lines": [{"kind": 1, "count": 4}], "numbers": [1, 2],
        "other": 2, "otherTransform": 2, "recorder": 2, "many": [2, 1]}}]},
    {"id": 2, "name": "child", "parent": 1, "active": false,
     "components": [{"type": "Recorder", "fields": {"value": 9}}]}
  ]
})";

}  // namespace

TEST_F(SceneFiles, FieldsAndReferencesAreRead) {
    Write("main.json", kScene);
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    GameObject* root = GameObject::Find("root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->transform().position(), Vector3(1, 2, 3));
    auto* h = root->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->speed, 2.5f);
    EXPECT_EQ(h->number, 3);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->kind, core_test::Kind::C);
    // "#ff8000" has no alpha part, which then counts as full. The green byte 80 is 128 in decimal,
    // hence 128 / 255.
    EXPECT_EQ(h->tint, Color(1.0f, 128 / 255.0f, 0.0f, 1.0f));
    ASSERT_EQ(h->lines.size(), 1u);
    EXPECT_EQ(h->lines[0].count, 4);
    ASSERT_TRUE(h->other);
    EXPECT_EQ(h->other->name(), "child");
    EXPECT_FALSE(h->other->activeSelf());
    // Compares addresses: the reference must lead to the child's own transform, not to an equal
    // one.
    EXPECT_EQ(h->otherTransform.Get(), &h->other->transform());
    ASSERT_TRUE(h->recorder);
    EXPECT_EQ(h->recorder->value, 9);
    ASSERT_EQ(h->many.size(), 2u);
    // An object may refer to itself: the second id in "many" is the root that holds the list.
    EXPECT_EQ(h->many[1].Get(), root);
    EXPECT_TRUE(Journal().empty()) << "the inactive child gets no creation step";
    EXPECT_EQ(ctx->log().Count(LogLevel::Error), 0u);
}

TEST_F(SceneFiles, BrokenJsonNamesTheFileLineAndColumn) {
    // The doubled comma stands on the third line of the text. The check stops at the word
    // "column", so the exact column is left open.
    Write("main.json", "{\n  \"objects\": [\n    {\"id\": 1,, }\n  ]\n}\n");
    EXPECT_FALSE(ctx->engine().LoadScene(0));
    EXPECT_TRUE(ctx->log().Contains("main.json: line 3, column", LogLevel::Error));
}

// The largest double is about 1.8e308, so 1e400 has no finite value. In the scene file itself this
// fails the whole load; in a template it costs only the instance, and the rest of the scene still
// loads.
TEST_F(SceneFiles, ANumberBeyondADoubleIsBrokenJsonInASceneAndInATemplate) {
    Write("main.json", R"({"objects": [{"id": 1, "name": "far", "position": [1e400, 0, 0]}]})");
    EXPECT_FALSE(ctx->engine().LoadScene(0));
    EXPECT_TRUE(ctx->log().Contains("main.json: line 1, column", LogLevel::Error));

    Write("prefabs/far.json", R"({"objects": [{"id": 1, "name": "far", "scale": [1, 1, -1e400]}]})");
    Write("main.json", R"({"objects": [{"id": 1, "name": "near"}, {"id": 2, "prefab": "prefabs/far.json"}]})");
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    EXPECT_TRUE(ctx->log().Contains("far.json: line 1, column", LogLevel::Error));
    EXPECT_NE(GameObject::Find("near"), nullptr);
}

TEST_F(SceneFiles, UnknownTypesAndFieldsAreReportedAndTheRestLoads) {
    // Each fault sits beside something sound: "number" follows two bad fields in the same
    // component, and "b" has only its parent wrong. This shows that a fault is skipped alone and
    // does not take its surroundings with it.
    Write("main.json", R"({"objects": [
      {"id": 1, "name": "a", "components": [{"type": "NoSuchThing"}, {"type": "Holder", "fields": {"speeed": 1, "speed": "fast", "number": 4}}]},
      {"id": 2, "name": "b", "parent": 99},
      {"name": "no id"}
    ]})");
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    const auto& log = ctx->log();
    EXPECT_TRUE(log.Contains("object 1 (a): unknown component type \"NoSuchThing\"", LogLevel::Error));
    EXPECT_TRUE(log.Contains("object 1 (a): Holder.speeed: unknown field", LogLevel::Error));
    EXPECT_TRUE(log.Contains("object 1 (a): Holder.speed: expected a number", LogLevel::Error));
    EXPECT_TRUE(log.Contains("no parent object with id 99", LogLevel::Error));
    EXPECT_TRUE(log.Contains("every object needs an integer \"id\"", LogLevel::Error));
    EXPECT_EQ(GameObject::Find("a")->GetComponent<Holder>()->number, 4);
    // An object whose parent is missing is still created.
    EXPECT_NE(GameObject::Find("b"), nullptr);
}

TEST_F(SceneFiles, AMissingSceneFileIsAnError) {
    // Scene 0 is known but its file was not written here, while 3 is no scene number at all and
    // gets a message of its own.
    EXPECT_FALSE(ctx->engine().LoadScene(0));
    EXPECT_FALSE(ctx->engine().LoadScene(3));
    EXPECT_TRUE(ctx->log().Contains("There is no scene number 3 in the build.", LogLevel::Error));
}

TEST_F(SceneFiles, PrefabInstancesTakeOverrides) {
    Write("prefabs/thing.json", R"({"objects": [
      {"id": 1, "name": "thing", "components": [{"type": "Holder", "fields": {"speed": 1, "number": 1}}]},
      {"id": 2, "name": "part", "parent": 1}
    ]})");
    // The name and position on the instance replace those of the template's root, and "overrides"
    // is keyed by component type. Ids in an override belong to the scene: 5 is "target" here, and
    // the template has no such id.
    Write("main.json", R"({"objects": [
      {"id": 5, "name": "target"},
      {"id": 7, "prefab": "prefabs/thing.json", "name": "first", "position": [0, 0, 4],
       "overrides": {"Holder": {"speed": 8, "other": 5}}}
    ]})");
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    GameObject* first = GameObject::Find("first");
    ASSERT_NE(first, nullptr);
    auto* h = first->GetComponent<Holder>();
    EXPECT_EQ(h->speed, 8.0f);
    // A field the override does not mention keeps the template's value.
    EXPECT_EQ(h->number, 1);
    EXPECT_EQ(h->other->name(), "target");
    EXPECT_EQ(first->transform().childCount(), 1);
    EXPECT_EQ(first->transform().position().z, 4.0f);
}

TEST_F(SceneFiles, ReloadReplacesTheSceneAndKeepsSurvivors) {
    Write("main.json", R"({"objects": [
      {"id": 1, "name": "keeper", "components": [{"type": "Recorder"}]},
      {"id": 2, "name": "plain", "components": [{"type": "Recorder"}]}
    ]})");
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    GameObject* keeper = GameObject::Find("keeper");
    DontDestroyOnLoad(*keeper);
    // A Ref turns empty once its object is destroyed, so it can be asked after the reload, when a
    // plain pointer would dangle.
    Ref<GameObject> plain = GameObject::Find("plain");
    ctx->StepFrames(1);
    SceneManager::LoadScene(0);
    EXPECT_TRUE(plain) << "the load waits for the end of the frame";
    ctx->StepFrames(1);
    EXPECT_FALSE(plain);
    // The file is loaded in full again, so there is a new "keeper" beside the surviving one: two
    // keepers and one "plain" make 3.
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 3u) << "the new scene's two, and the survivor";
    // Both keepers share the name, so a count of 0 clears the old and the new one alike. The 1 for
    // "plain" is the old object going.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "keeper:OnDestroy"), 0);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "plain:OnDestroy"), 1);
}

TEST_F(SceneFiles, ResourcesListTemplatesByName) {
    Write("Resources/Things/B.json", R"({"objects": [{"id": 1, "name": "B"}]})");
    Write("Resources/Things/A.json", R"({"objects": [{"id": 1, "name": "A"}]})");
    // B was written before A, yet A must come first: the order follows the names, not the writing.
    auto all = Resources::LoadAll("Things");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->RootName(), "A");
    EXPECT_EQ(all[1]->RootName(), "B");
    GameObject* b = Instantiate(*all[1], Vector3(1, 2, 3), IdentityRotation());
    EXPECT_EQ(b->name(), "B");
    EXPECT_EQ(b->transform().position(), Vector3(1, 2, 3));
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(Resources::LoadAll("Nothing").empty());
}

TEST_F(SceneFiles, ASceneFileChangedBetweenLoadsIsReadAgain) {
    Write("main.json", R"({"objects": [{"id": 1, "name": "first", "components": [{"type": "Recorder"}]}]})");
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    ASSERT_TRUE(GameObject::Find("first"));
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    EXPECT_TRUE(GameObject::Find("first")) << "the same file loads the same scene again";
    // The same size, and a time of change set back to the first one's: only the time differs.
    const auto file = ctx->engine().config().contentDir / "main.json";
    const auto firstTime = std::filesystem::last_write_time(file);
    // "other" has as many letters as "first", so the file keeps its size and only the time can
    // give the change away.
    Write("main.json", R"({"objects": [{"id": 1, "name": "other", "components": [{"type": "Recorder"}]}]})");
    // Set by hand, because two writes in quick succession may get the same time from a coarse file
    // clock.
    std::filesystem::last_write_time(file, firstTime + std::chrono::seconds(1));
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    EXPECT_FALSE(GameObject::Find("first"));
    EXPECT_TRUE(GameObject::Find("other")) << "a file changed on disk is read again";
    Write("main.json", R"({"objects": [{"id": 1, "name": "longer name", "components": [{"type": "Recorder"}]}]})");
    // The same time as the version before, so now only the size differs: "longer name" is six
    // letters longer than "other".
    std::filesystem::last_write_time(file, firstTime + std::chrono::seconds(1));
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    EXPECT_TRUE(GameObject::Find("longer name")) << "a file of another size is read again";
    std::filesystem::remove(file);
    // The scene was loaded a moment ago, so a stored copy could still serve it. The file has to be
    // there all the same.
    EXPECT_FALSE(ctx->engine().LoadScene(0)) << "a file gone is not loaded from memory";
}
