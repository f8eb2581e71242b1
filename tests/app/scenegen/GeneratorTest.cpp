// The scene generator: the level table keeps its rules and the checks catch designs that break
// them; the way through a level stays clear of every drop; the committed content is exactly what
// the generator writes, and everything the scene names exists; the pictures have clear
// backgrounds.
#include "CommittedLevels.h"

#include "app/scenegen/Generate.h"
#include "engine/core/ContentFile.h"
#include "app/scenegen/LevelCheck.h"
#include "app/scenegen/LevelFiles.h"
#include "app/scenegen/LevelGeometry.h"
#include "app/scenegen/MainScene.h"
#include "app/scenegen/Pictures.h"

#include "support/TestContext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

namespace {

using namespace scenegen;
using scenegen_test::CommittedLevels;

// Runs the level checks, the path finder and the generator on the source tree's own levels and
// content, and the checks also on small levels built here as JSON text. A broken level passes
// through ParseLevel before CheckLevel, so its text must be well formed and break a rule rather
// than the format. The content tests compare files: one generates afresh into a temporary folder
// and matches it with the committed folder in both directions, the others parse the committed
// scene. Problem lists are joined into one text, so that a comparison with an empty text prints
// each unexpected line.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(LevelTable, KeepsEveryRule) { EXPECT_EQ(Joined(CheckLevelTable(ReadLevelFolder(BuiltInLevelsDir()))), ""); }

TEST(LevelTable, GetsLongerAndBusierAfterTheGentleStart) {
    // CommittedLevels is empty when a level file has a problem, so the size is asserted before
    // table[0], table[2] and back() are used.
    const auto& table = CommittedLevels();
    ASSERT_GE(table.size(), 20u);
    EXPECT_LT(FinishZ(table[0]), FinishZ(table.back()));
    EXPECT_TRUE(PlacedHazards(table[0]).empty());
    EXPECT_TRUE(PlacedHazards(table[1]).empty());
    EXPECT_FALSE(PlacedHazards(table[2]).empty());
    EXPECT_GT(PlacedHazards(table.back()).size(), PlacedHazards(table[2]).size());
}

// ---- the checks catch what they are for -----------------------------------------------------

struct BrokenCase {
    const char* what;
    // Counted from 0 as CheckLevel wants it; ParseLevel gets index + 1, the level's number. It
    // matters because some rules depend on the place in the table: a knife is refused outright at
    // index 0.
    int index;
    /// The level file's text.
    std::string level;
    // A part of the expected problem line, not the whole of it.
    const char* problem;
};

// GoogleTest finds this by its name and prints a case through it; without it the struct would be
// shown as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.what; }

class CheckCatches : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(CheckCatches, TheBrokenRule) {
    const BrokenCase& c = GetParam();
    std::vector<std::string> unread;
    const std::optional<LevelDesign> level = ParseLevel(c.level, "broken.json", c.index + 1, unread);
    // A text that fails to parse would never reach the checks, so the test stops here and shows
    // the format problems instead.
    ASSERT_TRUE(level) << Joined(unread);
    const std::string problems = Joined(CheckLevel(*level, c.index));
    // Searches the joined lines, so a case may break further rules as well without failing the
    // test.
    EXPECT_NE(problems.find(c.problem), std::string::npos) << c.what << ":\n" << problems;
}

/// A plain level: a line of four tomatoes on a long straight with `items` beside them.
std::string Plain(const std::string& items, const std::string& order = R"({"kind": "Tomato", "count": 1})") {
    // The comma is added only when there are further items, since JSON allows none before the
    // closing bracket. An item's z counts from the start of its own section: z 20 in the middle
    // section lies 12 + 20 = 32 along the level.
    return R"({"order": [)" + order + R"(], "sections": [{"floor": "Full", "length": 12},
        {"floor": "Full", "length": 30, "items": [{"kind": "Tomato", "x": 0, "z": 2, "count": 4})" +
           (items.empty() ? "" : ", " + items) + R"(]}, {"floor": "Full", "length": 8}]})";
}

// The numbers of a case are chosen to hit one rule. The two holes leave x -0.3 to 0.3 free, a gap
// of 0.6. The early knife stands at z 6, where the tomatoes placed from z 2 in steps of 2 have
// their third. The order for 3 tomatoes fails although 4 are placed, while the default order for 1
// is met by the same 4.
INSTANTIATE_TEST_SUITE_P(
    LevelCheck, CheckCatches,
    ::testing::Values(
        BrokenCase{"a hole across the whole track", 5, Plain(R"({"kind": "Hole", "x": -3, "toX": 3, "z": 20, "length": 4})"),
                   "no way through"},
        BrokenCase{"two holes that leave a gap narrower than the runner", 5,
                   Plain(R"({"kind": "Hole", "x": -3, "toX": -0.3, "z": 20, "length": 4},
                            {"kind": "Hole", "x": 0.3, "toX": 3, "z": 20, "length": 4})"),
                   "no way through"},
        BrokenCase{"an order for more than the level places", 5, Plain("", R"({"kind": "Tomato", "count": 3})"),
                   "the order wants 3 Tomato"},
        BrokenCase{"an order of four lines", 8,
                   Plain(R"({"kind": "Cheese", "x": 1, "z": 2, "count": 4}, {"kind": "Onion", "x": -1, "z": 2, "count": 4},
                            {"kind": "Potato", "x": 2, "z": 12, "count": 4})",
                         R"({"kind": "Tomato", "count": 1}, {"kind": "Cheese", "count": 1}, {"kind": "Onion", "count": 1},
                            {"kind": "Potato", "count": 1})"),
                   "one to 3 are shown"},
        BrokenCase{"a knife in the first level", 0, Plain(R"({"kind": "Knife", "z": 20, "side": "Left"})"), "gentle level holds hazards"},
        BrokenCase{"a hole in the second level", 1, Plain(R"({"kind": "Hole", "x": -3, "toX": -1, "z": 20, "length": 4})"),
                   "gentle level has a drop"},
        BrokenCase{"a grill too short to tell its ends apart", 5,
                   R"({"order": [{"kind": "Tomato", "count": 1}], "sections": [
                       {"floor": "Full", "length": 12, "items": [{"kind": "Tomato", "x": 0, "z": 2, "count": 4}]},
                       {"floor": "Rolling", "length": 5}, {"floor": "Full", "length": 8}]})",
                   "rolling section"},
        BrokenCase{"an ingredient over a hole", 5,
                   Plain(R"({"kind": "Hole", "x": -3, "toX": 0, "z": 20, "length": 6}, {"kind": "Cheese", "x": -1.5, "z": 21, "count": 2})"),
                   "over a drop"},
        BrokenCase{"an ingredient in a fork's sight", 5,
                   Plain(R"({"kind": "Fork", "z": 20, "side": "Right"}, {"kind": "Cheese", "x": 1, "z": 19, "count": 2})"),
                   "in the way of the fork"},
        BrokenCase{"an ingredient that is not unlocked yet", 0, Plain(R"({"kind": "Bacon", "x": 1.5, "z": 2, "count": 2})"),
                   "Bacon is not unlocked"},
        BrokenCase{"a wanted ingredient beside a knife in an early level", 2, Plain(R"({"kind": "Knife", "z": 6, "side": "Left"})"),
                   "lies in the way of a hazard"},
        BrokenCase{"an order without the kind the level before unlocked", 3, Plain(R"({"kind": "Paneer", "x": 2, "z": 2, "count": 4})"),
                   "does not ask for Paneer"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- the way through ------------------------------------------------------------------------

TEST(WinningPath, StaysClearOfEveryDropAndWithinTheSteering) {
    // The furthest the runner may move sideways in one path step: the step takes PATH_STEP /
    // RUNNER_SPEED in time, steering covers RUNNER_STEER_SPEED times that, and the path may use
    // only STEERING_SHARE of it.
    const float drift = PATH_STEP * RUNNER_STEER_SPEED / RUNNER_SPEED * STEERING_SHARE;
    for (size_t i = 0; i < CommittedLevels().size(); ++i) {
        const LevelDesign& level = CommittedLevels()[i];
        const std::vector<float> path = WinningPath(level);
        // front() needs at least one entry, so an empty path ends the test here.
        ASSERT_FALSE(path.empty()) << "level " << i + 1;
        EXPECT_FLOAT_EQ(path.front(), 0) << "the runner starts in the middle";
        for (size_t k = 0; k < path.size(); ++k) {
            const float x = path[k], z = float(k) * PATH_STEP;
            // The path holds the runner's centre, so half the runner's width is taken off the
            // track's half width. The 1e-4 here and below allows for float rounding.
            EXPECT_LE(std::abs(x), TRACK_HALF_WIDTH - RUNNER_HALF_WIDTH + 1e-4f);
            if (k > 0) {
                EXPECT_LE(std::abs(x - path[k - 1]), drift + 1e-4f) << "level " << i + 1 << " at z " << z;
            }
            for (const FallBox& f : FallVolumes(level)) {
                // Two ranges overlap when each begins before the other ends. The comparisons are
                // strict, so touching is not falling: beside a box that spans x -3 to 0, a runner
                // centred at RUNNER_HALF_WIDTH has its left edge at 0 and stays clear.
                const bool alongside = z + RUNNER_HALF_DEPTH > f.along.from && z - RUNNER_HALF_DEPTH < f.along.to;
                const bool across = x + RUNNER_HALF_WIDTH > f.across.from && x - RUNNER_HALF_WIDTH < f.across.to;
                // The runner falls only where both ranges overlap at once; being level with a hole
                // but beside it is fine.
                EXPECT_FALSE(alongside && across) << "level " << i + 1 << " falls at x " << x << ", z " << z;
            }
        }
    }
}

// ---- the content --------------------------------------------------------------------------------

std::string FileBytes(const std::filesystem::path& file) {
    // Binary mode keeps line ends untranslated, so that the comparison is byte for byte. A file
    // that cannot be opened gives an empty text.
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// The folders of content/ that the generator owns (content/sounds is another tool's).
const char* const GENERATED_FOLDERS[] = {"scenes", "prefabs", "meshes", "materials", "animation", "sprites", "Resources", "fonts"};

TEST(GeneratedContent, TheCommittedFilesAreWhatTheGeneratorWrites) {
    const std::filesystem::path fresh = testing_support::MakeTempDir("brochette-scenegen");
    const GenerationResult result = GenerateContent(fresh, BuiltInLevelsDir());
    ASSERT_EQ(Joined(result.problems), "");
    const std::filesystem::path committed = engine::BuiltInContentDir();
    // The set drops repeated paths, so a size smaller than the list's means that one path was
    // written more than once.
    std::set<std::string> written(result.written.begin(), result.written.end());
    EXPECT_EQ(written.size(), result.written.size()) << "a file is written twice";
    // The texts are compared inside EXPECT_TRUE so that a difference prints the path and not the
    // contents of both files, some of which are pictures.
    for (const std::string& path : result.written)
        EXPECT_TRUE(FileBytes(fresh / path) == FileBytes(committed / path)) << path << " differs: run brochette-scenegen";
    // Nothing left over from an earlier generation.
    for (const char* folder : GENERATED_FOLDERS)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(committed / folder)) {
            // The iterator also gives the folders themselves, which the generator does not list as
            // written.
            if (!entry.is_regular_file()) continue;
            // The entry is made relative to the content folder because the written paths have that
            // form.
            EXPECT_TRUE(written.count(std::filesystem::relative(entry.path(), committed).string())) << entry.path() << " is stale";
        }
    std::filesystem::remove_all(fresh);
}

/// Every string of the scene that names a file of the content folder.
void CollectPaths(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The length test keeps out a text that is nothing but an ending, such as ".json" with its
        // 5 characters.
        for (const char* end : {".json", ".png", ".wav", ".ogg", ".ttf"})
            if (s.size() > 5 && s.ends_with(end)) out.insert(s);
    } else if (j.is_structured()) {
        // Going through an object gives its values, so a file name used as a key is not collected.
        for (const auto& item : j) CollectPaths(item, out);
    }
}

TEST(GeneratedContent, EveryFileTheSceneAndItsTemplatesNameExists) {
    const std::filesystem::path content = engine::BuiltInContentDir();
    // `named` holds each path found so far and `seen` those already handled; the walk ends when
    // both have the same size.
    std::set<std::string> named, seen;
    CollectPaths(nlohmann::json::parse(FileBytes(content / MAIN_SCENE)), named);
    // Templates name files too (meshes, controllers, clips); follow them.
    while (named.size() != seen.size()) {
        // Works on a copy, so paths found during this round wait for the next one.
        for (const std::string& path : std::set<std::string>(named)) {
            // A path is marked as seen before its ending is looked at; otherwise pictures and
            // sounds would never enter `seen` and the sizes could not become equal. It also means
            // each file is parsed once, so files that name each other do not loop.
            if (!seen.insert(path).second || !path.ends_with(".json")) continue;
            // Parsing a missing file would throw on the empty text, so the test stops with the
            // path instead.
            ASSERT_TRUE(std::filesystem::exists(content / path)) << path;
            CollectPaths(nlohmann::json::parse(FileBytes(content / path)), named);
        }
    }
    for (const std::string& path : named) EXPECT_TRUE(std::filesystem::exists(content / path)) << path;
    // The loop above would pass on an empty set; these two names fail if the collecting finds
    // nothing.
    EXPECT_TRUE(named.count("sounds/theme_1.ogg"));
    EXPECT_TRUE(named.count("fonts/DejaVuSans-Bold.ttf"));
}

TEST(GeneratedContent, TheSceneHoldsAnEntryForEveryLevelAndKind) {
    const nlohmann::json scene = nlohmann::json::parse(FileBytes(engine::BuiltInContentDir() / MAIN_SCENE));
    // Gives a copy of the fields of the first component of that type, or null if there is none.
    // Looking up a list in null gives size 0, so a missing component fails the count rather than
    // ending the program.
    auto fields = [&](const std::string& type) {
        for (const auto& o : scene["objects"])
            if (o.contains("components"))
                for (const auto& c : o["components"])
                    if (c["type"] == type) return c["fields"];
        return nlohmann::json();
    };
    const size_t levels = CommittedLevels().size();
    EXPECT_EQ(fields("GameManager")["heads"].size(), levels);
    EXPECT_EQ(fields("AudioManager")["isMale"].size(), levels);
    EXPECT_EQ(fields("AudioManager")["sounds"].size(), 14u);
    EXPECT_EQ(fields("ChallangeManager")["_Challanges"].size(), levels);
    EXPECT_EQ(fields("UIManager")["ingredientSprites"].size(), size_t(KIND_COUNT));
    EXPECT_EQ(fields("UIManager")["unlockIngredientName"].size(), levels);
    EXPECT_EQ(fields("UIManager")["unlockImageSpirite"].size(), levels);
    EXPECT_EQ(fields("FacebookAnalytics")["attributionAppToken"], "YOUR_ATTRIBUTION_APP_TOKEN");
}

TEST(Pictures, IngredientsStandOnAClearBackground) {
    const std::vector<Picture> pictures = IngredientPictures();
    ASSERT_EQ(pictures.size(), size_t(KIND_COUNT));
    for (const Picture& p : pictures) {
        // Four bytes a pixel, with alpha last; the loop and the corner lookups below rely on this
        // size.
        ASSERT_EQ(p.rgba.size(), size_t(p.width) * size_t(p.height) * 4) << p.path;
        size_t opaque = 0;
        for (size_t i = 3; i < p.rgba.size(); i += 4) opaque += p.rgba[i] > 200;
        const double share = double(opaque) / double(p.width * p.height);
        EXPECT_GT(share, 0.2) << p.path << " is nearly empty";
        EXPECT_LT(share, 0.8) << p.path << " has no clear background";
        // Pixel numbers of the first row's two ends and the last row's beginning. In a picture 4
        // wide and 3 high they are 0, 3 and 8, with their alpha at bytes 3, 15 and 35.
        for (const size_t corner : {size_t(0), size_t(p.width - 1), size_t(p.width) * size_t(p.height - 1)})
            EXPECT_EQ(p.rgba[corner * 4 + 3], 0) << p.path;
    }
}

}  // namespace
