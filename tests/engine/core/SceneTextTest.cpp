// A scene file is built while its text is read, one entry of "objects" at a time. What the game
// sees must be what parsing the whole file first gives: the same objects, the same lines in the
// same order, and nothing at all of a file that turns out not to be JSON.
#include "ContentFolder.h"

#include "engine/core/JsonFile.h"
#include "engine/core/ReflectionImpl.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

// One text and the result StreamObjects must report for it. `about` labels the case in failure
// output and also becomes its test name.
struct Layout {
    const char* about;
    std::string text;
    ObjectsStream expected;
};

// Gives `depth` arrays, each inside the one before: Nested(2) is "[[]]", so the text adds exactly
// `depth` levels wherever it is pasted in.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// The depth cases count the levels around the pasted arrays. Inside "objects" there are two, the
// top object and the array, so MAX_JSON_DEPTH - 2 more lands exactly on the bound and
// MAX_JSON_DEPTH - 1 is one too deep. Under the key "x" there is one level around, so
// MAX_JSON_DEPTH arrays already go one past it.
const Layout LAYOUTS[] = {
    {"elements of every kind among other keys",
     R"({"name": "x", "objects": [1, "two", null, true, {"id": 3, "c": [{"t": {}}]}, [4, [5]], -2.5],
        "after": {"deep": [[1]]}})",
     ObjectsStream::Read},
    {"an empty array", R"({"objects": []})", ObjectsStream::Read},
    {"nested up to the bound", R"({"objects": [)" + Nested(MAX_JSON_DEPTH - 2) + "]}", ObjectsStream::Read},
    {"no objects key", R"({"other": [1]})", ObjectsStream::OtherLayout},
    {"objects holding an object", R"({"objects": {"id": 1}})", ObjectsStream::OtherLayout},
    {"objects holding a number", R"({"objects": 3})", ObjectsStream::OtherLayout},
    {"an array at the top", R"([{"objects": []}])", ObjectsStream::OtherLayout},
    {"a number at the top", "7", ObjectsStream::OtherLayout},
    {"objects given twice", R"({"objects": [1], "objects": [2]})", ObjectsStream::OtherLayout},
    {"objects only deeper down", R"({"a": {"objects": [1]}})", ObjectsStream::OtherLayout},
    {"broken inside an element", "{\"objects\": [{\"id\": 1},\n {\"id\": 2,, }]}", ObjectsStream::NotJson},
    {"broken after the array", R"({"objects": [{"id": 1}], "x": })", ObjectsStream::NotJson},
    {"more after the document", R"({"objects": []} {})", ObjectsStream::NotJson},
    {"cut short", R"({"objects": [{"id": 1})", ObjectsStream::NotJson},
    {"nested past the bound in an element", R"({"objects": [)" + Nested(MAX_JSON_DEPTH - 1) + "]}", ObjectsStream::NotJson},
    {"nested past the bound in a key skipped", R"({"x": )" + Nested(MAX_JSON_DEPTH) + R"(, "objects": []})",
     ObjectsStream::NotJson},
    {"no text", "", ObjectsStream::NotJson},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Layout; without it a failing case would be shown as raw bytes.
void PrintTo(const Layout& l, std::ostream* os) { *os << l.about; }

class ObjectsStreamLayouts : public ::testing::TestWithParam<Layout> {};

// Runs the streaming reader and the whole-document parser on the same text and holds the first to
// the second. For OtherLayout just the returned value is checked, since such a text may be valid
// JSON with nothing to compare.
TEST_P(ObjectsStreamLayouts, HandOverWhatTheParsedDocumentHolds) {
    const Layout& layout = GetParam();
    testing_support::TestContext ctx;
    std::vector<Json> elements;
    std::string problem;
    const ObjectsStream read =
        StreamObjects(layout.text, "f.json", [&](const Json& element) { elements.push_back(element); }, problem);
    ASSERT_EQ(read, layout.expected);

    Json document;
    const bool parsed = ParseJsonText(layout.text, "f.json", document);
    if (read == ObjectsStream::Read) {
        ASSERT_TRUE(parsed);
        // Comparing as one array checks count, order and content together; for an empty "objects"
        // it demands that no element was handed over.
        EXPECT_EQ(Json(elements), document["objects"]);
    }
    if (read == ObjectsStream::NotJson) {
        ASSERT_FALSE(parsed);
        // Both readers ran under this log, so a single line also shows that StreamObjects put its
        // message in `problem` and logged nothing itself.
        ASSERT_EQ(ctx.log().lines.size(), 1u);
        EXPECT_EQ(problem, ctx.log().lines[0].text) << "the same line as the whole document's parse";
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// "an empty array" becomes "anemptyarray". Two `about` texts that differ just in spaces or
// punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Texts, ObjectsStreamLayouts, ::testing::ValuesIn(LAYOUTS), [](const auto& info) {
    std::string name;
    // The cast below matters because std::isalnum is undefined for a negative char.
    for (const char c : std::string(info.param.about))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
});

/// Says goodbye in the log when its object is destroyed.
class Farewell : public Component {
    ENGINE_COMPONENT(Farewell, "Farewell", Component)
public:
    static void Reflect(TypeBuilder&) {}
    // Reads the object's name during destruction, so the object must still be usable when
    // OnDestroy runs.
    void OnDestroy() override { Log::Info("farewell from " + gameObject().name()); }
};

// Starts each test with a loaded scene holding "keeper", whose farewell line marks the moment that
// scene is torn down.
struct SceneText : core_test::ContentFolder {
    void SetUp() override {
        core_test::ContentFolder::SetUp();
        // Has to come before the load, which looks the type up by the name in the scene file.
        RegisterTypes<Farewell>();
        Write("main.json", R"({"objects": [{"id": 1, "name": "keeper", "components": [{"type": "Farewell"}]}]})");
        ASSERT_TRUE(ctx->engine().LoadScene(0));
        // Drops what the first load logged, so that line counts and positions in the tests start
        // from zero.
        ctx->log().Clear();
    }
    /// Where the first line holding `text` is in the log, or -1.
    long LineOf(const std::string& text) const {
        const auto& lines = ctx->log().lines;
        const auto it =
            std::find_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
        return it == lines.end() ? -1 : it - lines.begin();
    }
};

// The first two objects would each cause a problem line of their own, an unknown component type
// and a missing template. The double comma after them sits on the text's second line, which is the
// line number the error must give.
TEST_F(SceneText, AFileBrokenAfterItsObjectsGivesOnlyWhereItBreaksAndTheSceneStays) {
    Write("main.json", R"({"objects": [{"id": 1, "name": "a", "components": [{"type": "Nope"}]},
                                       {"id": 2, "prefab": "prefabs/missing.json"}, {"id": 3,, }]})");
    EXPECT_FALSE(ctx->engine().LoadScene(0));
    ASSERT_EQ(ctx->log().lines.size(), 1u) << "nothing of the part read before the break";
    EXPECT_TRUE(ctx->log().Contains("main.json: line 2, column", LogLevel::Error));
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("a"), nullptr);

    // The template that part asked for was never used: the first scene that does hears why not.
    Write("main.json", R"({"objects": [{"id": 2, "prefab": "prefabs/missing.json"}]})");
    // A template that cannot be used costs its instance an error line but does not fail the load.
    // The log was not cleared, yet the check for a single line above proves that these messages
    // come from this load.
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    EXPECT_TRUE(ctx->log().Contains("prefabs/missing.json: does not exist", LogLevel::Error));
    EXPECT_TRUE(ctx->log().Contains("the template prefabs/missing.json cannot be used", LogLevel::Error));
}

// An unknown component type is reported while the load still succeeds and the object is still
// made.
TEST_F(SceneText, TheSceneReplacedSaysGoodbyeBeforeTheNewOneReportsItsProblems) {
    Write("main.json", R"({"objects": [{"id": 1, "name": "a", "components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    const long farewell = LineOf("farewell from keeper");
    const long problem = LineOf("unknown component type \"Nope\"");
    // LineOf gives -1 for a missing line, which would pass the order check below, so both lines
    // must be found first.
    ASSERT_GE(farewell, 0);
    ASSERT_GE(problem, 0);
    EXPECT_LT(farewell, problem);
    EXPECT_NE(GameObject::Find("a"), nullptr);
}

// The streaming reader answers OtherLayout for a repeated key, as the table above shows, so this
// covers what a load does after that answer: the last array wins and the first leaves neither
// objects nor messages.
TEST_F(SceneText, ObjectsGivenTwiceAreTheLastArrayAsInTheParsedDocument) {
    Write("main.json", R"({"objects": [{"id": 1, "name": "first", "components": [{"type": "Nope"}]}],
                          "objects": [{"id": 2, "name": "second"}]})");
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    EXPECT_NE(GameObject::Find("second"), nullptr);
    EXPECT_EQ(GameObject::Find("first"), nullptr);
    EXPECT_FALSE(ctx->log().Contains("Nope")) << "the first array is not the scene's";
}

// Unlike a file that is not JSON, this one parses, so the load fails but the old scene is still
// destroyed, with its OnDestroy calls made.
TEST_F(SceneText, JsonThatIsNoSceneReplacesTheSceneWithNothing) {
    Write("main.json", R"({"things": [{"id": 1, "name": "a"}]})");
    EXPECT_FALSE(ctx->engine().LoadScene(0));
    EXPECT_TRUE(ctx->log().Contains("main.json: a scene file holds an object with an \"objects\" array", LogLevel::Error));
    EXPECT_EQ(GameObject::Find("keeper"), nullptr);
    EXPECT_TRUE(ctx->log().Contains("farewell from keeper"));
}

}  // namespace
