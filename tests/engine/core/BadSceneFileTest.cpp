// Broken scene and template files: each problem gives one line naming the file, the object and
// what was expected, and the load goes on with the rest of the file.
#include "ContentFolder.h"

#include "engine/core/Prefab.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

using namespace engine;
using core_test::Holder;
using testing_support::TestContext;

namespace {

struct BadSceneFiles : core_test::ContentFolder {
    /// A scene of one object as given and a well-formed one named "sound" after it.
    void WriteSceneWith(const std::string& object) {
        // The object is pasted in as raw JSON text, so its brackets must balance or the sound
        // object would be lost with it. The sound one comes second, which shows that the load went
        // on past the fault, and its id 50 stays clear of the ids the cases use.
        Write("main.json", R"({"objects": [)" + object + R"(,
          {"id": 50, "name": "sound", "components": [{"type": "Holder", "fields": {"number": 7}}]}]})");
    }
    bool SoundObjectLoaded() const {
        GameObject* sound = GameObject::Find("sound");
        // The field is checked too, because an object that lost its component or its value would
        // still be found by name.
        return sound && sound->GetComponent<Holder>() && sound->GetComponent<Holder>()->number == 7;
    }
};

// One fault: `place` labels the case and becomes its test name, `object` is the JSON text put into
// the scene, and `line` is the expected log text after "main.json: ".
struct WrongType {
    const char* place;
    const char* object;
    const char* line;
};

// A line gives the object's name in brackets after its id, except in the first row, where the name
// itself is at fault. The two range cases are valid JSON numbers: 1e30 is too large for the whole
// number field, and 1e308 fits a double but not a float, which ends near 3.4e38.
const WrongType WRONG_TYPES[] = {
    {"object name", R"({"id": 1, "name": 12})", "object 1: \"name\" must be a string, not number"},
    {"object tag", R"({"id": 1, "name": "a", "tag": 3})", "object 1 (a): \"tag\" must be a string, not number"},
    {"component type", R"({"id": 1, "name": "a", "components": [{"type": 5}]})",
     "object 1 (a): \"type\" must be a string, not number"},
    {"component entry", R"({"id": 1, "name": "a", "components": [7]})", "object 1 (a): a component entry must be a JSON object; it is skipped"},
    {"template path", R"({"id": 1, "name": "a", "prefab": 9})", "object 1 (a): \"prefab\" must be the path of a template file"},
    {"layer", R"({"id": 1, "name": "a", "layer": "top"})", "object 1 (a): \"layer\" must be a whole number from 0 to 31"},
    {"enabled flag", R"({"id": 1, "name": "a", "components": [{"type": "Holder", "enabled": "yes"}]})",
     "object 1 (a): \"enabled\" must be true or false"},
    {"string field", R"({"id": 1, "name": "a", "components": [{"type": "Holder", "fields": {"label": 4}}]})",
     "object 1 (a): Holder.label: expected a string"},
    {"whole number field", R"({"id": 1, "name": "a", "components": [{"type": "Holder", "fields": {"number": 1e30}}]})",
     "object 1 (a): Holder.number: the number 1e+30 is out of range for the field"},
    {"position beyond float", R"({"id": 1, "name": "a", "position": [1e308, 0, 0]})", "object 1 (a): the number 1e+308 is out of range"},
    {"unknown object key", R"({"id": 1, "name": "a", "colour": "red"})", "object 1 (a): unknown key \"colour\" of an object (ignored)"},
    {"unknown component key", R"({"id": 1, "name": "a", "components": [{"type": "Holder", "field": {}}]})",
     "object 1 (a): unknown key \"field\" of a component (ignored)"},
};

// GoogleTest finds this through the parameter's namespace and prints the label in its output;
// without it, it would show the bytes of the struct.
void PrintTo(const WrongType& w, std::ostream* os) { *os << w.place; }

class WrongTypes : public BadSceneFiles, public ::testing::WithParamInterface<WrongType> {};

TEST_P(WrongTypes, GiveALineAndTheRestLoads) {
    WriteSceneWith(GetParam().object);
    // The load as a whole still succeeds, since these faults cost at most an entry or a value and
    // not the scene.
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    EXPECT_TRUE(ctx->log().Contains(std::string("main.json: ") + GetParam().line, LogLevel::Error))
        << "expected: " << GetParam().line;
    EXPECT_TRUE(SoundObjectLoaded());
}

INSTANTIATE_TEST_SUITE_P(Fields, WrongTypes, ::testing::ValuesIn(WRONG_TYPES), [](const auto& info) {
    // GoogleTest takes only letters, digits and underscores in these names, so "object name"
    // becomes "objectname". The labels must still differ once their spaces are gone, because test
    // names have to be unique. The cast is needed as isalnum is undefined for negative char
    // values.
    std::string name;
    for (const char c : std::string(info.param.place))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
});

TEST_F(BadSceneFiles, ATemplateThatInstancesItselfIsSkipped) {
    Write("prefabs/loop.json", R"({"objects": [{"id": 1, "name": "loop"}, {"id": 2, "prefab": "prefabs/loop.json"}]})");
    WriteSceneWith(R"({"id": 1, "name": "a", "prefab": "prefabs/loop.json"})");
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    // The line is checked in two parts, which leaves open what stands before main.json in the
    // chain of files.
    EXPECT_TRUE(ctx->log().Contains("prefabs/loop.json: object 2: the template prefabs/loop.json instances itself (",
                                    LogLevel::Error));
    EXPECT_TRUE(ctx->log().Contains("main.json -> prefabs/loop.json -> prefabs/loop.json); the object is skipped",
                                    LogLevel::Error));
    GameObject* a = GameObject::Find("a");
    ASSERT_NE(a, nullptr) << "the first instance is built without its looping part";
    // Object 2 of the template, the one that closes the loop, must not have been built under the
    // instance.
    EXPECT_EQ(a->transform().childCount(), 0);
    EXPECT_TRUE(SoundObjectLoaded());
}

// The scene builds a, a builds b, and b asks for a again as "./prefabs/a.json". The loop must be
// noticed although the path is spelled differently. What remains is A with its child B.
TEST_F(BadSceneFiles, TwoTemplatesThatInstanceEachOtherAreCutWhereTheLoopCloses) {
    Write("prefabs/a.json", R"({"objects": [{"id": 1, "name": "A"}, {"id": 2, "parent": 1, "prefab": "prefabs/b.json"}]})");
    Write("prefabs/b.json", R"({"objects": [{"id": 1, "name": "B"}, {"id": 2, "parent": 1, "prefab": "./prefabs/a.json"}]})");
    WriteSceneWith(R"({"id": 1, "prefab": "prefabs/a.json"})");
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    EXPECT_TRUE(ctx->log().Contains("the template ./prefabs/a.json instances itself", LogLevel::Error));
    GameObject* a = GameObject::Find("A");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->transform().childCount(), 1);
    EXPECT_EQ(a->transform().GetChild(0)->name(), "B");
    EXPECT_TRUE(SoundObjectLoaded());
}

// The files t0 to t11 all differ, so no template comes up twice and only the depth limit can end
// the chain. The levels t0 to t7 are the eight allowed and get built; t8 would be the ninth and is
// cut. The chain is longer than the limit, so the load never gets as far as t12, which is not
// written.
TEST_F(BadSceneFiles, TemplatesNestedTooDeeplyAreCut) {
    // Each template names the next under another spelling, as a loop could.
    for (int i = 0; i < 12; ++i)
        Write("prefabs/t" + std::to_string(i) + ".json",
              R"({"objects": [{"id": 1, "name": "t)" + std::to_string(i) + R"("}, {"id": 2, "parent": 1, "prefab": "prefabs/t)" +
                  std::to_string(i + 1) + R"(.json"}]})");
    WriteSceneWith(R"({"id": 1, "prefab": "prefabs/t0.json"})");
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    EXPECT_TRUE(ctx->log().Contains("templates nest deeper than 8 levels", LogLevel::Error));
    EXPECT_NE(GameObject::Find("t7"), nullptr);
    EXPECT_EQ(GameObject::Find("t8"), nullptr);
    EXPECT_TRUE(SoundObjectLoaded());
}

// With 100000 open brackets the parser has to give up at its limit, as following them all by
// recursion could exhaust the stack. Here the scene file itself is unusable, so the load fails and
// the sound object is not looked for.
TEST_F(BadSceneFiles, JsonNestedTooDeeplyIsRefusedAtParse) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    WriteSceneWith(R"({"id": 1, "name": "a", "components": [{"type": "Holder", "fields": {"numbers": )" + deep + "}}]}");
    EXPECT_FALSE(ctx->engine().LoadScene(0));
    EXPECT_TRUE(ctx->log().Contains("main.json: not usable JSON: nested deeper than 64 levels", LogLevel::Error));
}

// The 70 brackets pass the limit of 64, but in the template and not in the scene. Two lines are
// expected, one for the file that cannot be parsed and one for the object that wanted it, while
// the scene loads without that instance.
TEST_F(BadSceneFiles, ADeeplyNestedTemplateIsReportedAndItsInstanceSkipped) {
    Write("prefabs/deep.json", R"({"objects": [{"id": 1, "name": "deep", "position": )" + std::string(70, '[') +
                                   std::string(70, ']') + "}]}");
    WriteSceneWith(R"({"id": 1, "prefab": "prefabs/deep.json"})");
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    EXPECT_TRUE(ctx->log().Contains("deep.json: not usable JSON: nested deeper than 64 levels", LogLevel::Error));
    EXPECT_TRUE(ctx->log().Contains("the template prefabs/deep.json cannot be used", LogLevel::Error));
    EXPECT_TRUE(SoundObjectLoaded());
}

TEST_F(BadSceneFiles, ASceneThatIsAFolderIsReported) {
    // Something by the scene's name does exist, so a test for existence alone would let it through
    // to be read as a file.
    std::filesystem::create_directories(content / "main.json");
    EXPECT_FALSE(ctx->engine().LoadScene(0));
    EXPECT_TRUE(ctx->log().Contains("main.json: is not a regular file", LogLevel::Error));
}

// A has a number as its root's name, and B is an array where an object is expected. LoadAll still
// returns both, and RootName answers with an empty string. As both answers are the same, the order
// of the two does not matter here.
TEST_F(BadSceneFiles, ATemplateWhoseRootNameIsNoStringHasNoName) {
    Write("Resources/Things/A.json", R"({"objects": [{"id": 1, "name": 4}]})");
    Write("Resources/Things/B.json", R"([1, 2])");
    const auto all = Resources::LoadAll("Things");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->RootName(), "");
    EXPECT_EQ(all[1]->RootName(), "");
}

}  // namespace
