// The level files: a file that breaks the format gives one line per bad field naming the file, the
// level and the place, and stops the generator before it writes anything; a good file gives the
// level it describes, defaults included; the folder holds the levels from 1 without a gap.
#include "app/scenegen/Generate.h"
#include "app/scenegen/LevelFiles.h"

#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace scenegen;

// Gives level files to ParseLevel as text, and to ReadLevelFolder and GenerateContent as real
// files in a temporary folder, then compares the problem lines that come back. Three helpers wrap
// a fragment in an otherwise well-formed file, so that a reported problem comes from the fragment.
// The messages are compared by their wording, so changing one in the reader or the checks means
// changing it here too. The folder tests share a fixture that gives each test a folder of its own
// and deletes it afterwards.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

/// A level file whose second section holds `items`.
std::string WithItems(const std::string& items) {
    // The items land in the section with index 1, which is why the expected places begin with
    // sections[1].items[0]. Several items can be passed as one text, separated by commas.
    return R"({"order": [{"kind": "Tomato", "count": 1}], "sections": [{"floor": "Full", "length": 12},
              {"floor": "Full", "length": 20, "items": [)" +
           items + "]}]}";
}

/// A level file with `section` after a first plain one.
std::string WithSection(const std::string& section) {
    // The given section follows a valid one, so its problems are placed at sections[1].
    return R"({"order": [{"kind": "Tomato", "count": 1}], "sections": [{"floor": "Full", "length": 12}, )" + section + "]}";
}

/// A level file with `order`.
std::string WithOrder(const std::string& order) {
    // Places no items at all. That is enough for reading, which looks at the format and does not
    // compare the order with what the level holds.
    return R"({"order": [)" + order + R"(], "sections": [{"floor": "Full", "length": 12}]})";
}

// ---- bad files ----------------------------------------------------------------------------------

struct BadFile {
    const char* what;
    // The whole file, not a fragment; the cases build it with the helpers above or write it out.
    std::string text;
    /// The one line it gives, or its beginning.
    std::string line;
};

// Lets GoogleTest show a case by its description instead of the struct's bytes.
void PrintTo(const BadFile& c, std::ostream* out) { *out << c.what; }

class BadLevelFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadLevelFile, GivesOneLineNamingTheFileTheLevelAndThePlace) {
    const BadFile& c = GetParam();
    std::vector<std::string> problems;
    // The text is passed in directly, so no such file has to exist; the name and the number 7 come
    // back at the start of each problem line.
    EXPECT_FALSE(ParseLevel(c.text, "levels/level07.json", 7, problems)) << c.what;
    // Exactly one line is wanted, so a bad field must not set off further complaints about the
    // same item. The assertion also guards problems[0] below.
    ASSERT_EQ(problems.size(), 1u) << c.what << ":\n" << Joined(problems);
    // Only the beginning is compared, which lets a case stop before a long list of kinds or before
    // the JSON library's own description of a syntax error.
    EXPECT_TRUE(problems[0].starts_with(c.line)) << c.what << ":\n" << problems[0] << "\nexpected:\n" << c.line;
}

// Places count from 0, while lines and columns of a syntax error count from 1. In the file that is
// not JSON, the second line is a space, "sections" in quotes (columns 2 to 11), a colon, a space,
// the bracket in column 14 and the stray brace in column 15, the place reported. A negative hole
// length is within the general number range, so it gets the message about a length above 0
// instead.
INSTANTIATE_TEST_SUITE_P(
    LevelFiles, BadLevelFile,
    ::testing::Values(
        BadFile{"a text for a number", WithItems(R"({"kind": "Tomato", "x": "abc", "z": 2, "count": 4})"),
                R"(levels/level07.json: level 7: sections[1].items[0].x: expected a number from -10000 to 10000, got "abc")"},
        BadFile{"a number out of all proportion", WithItems(R"({"kind": "Tomato", "x": 0, "z": 1e30, "count": 4})"),
                "levels/level07.json: level 7: sections[1].items[0].z: expected a number from -10000 to 10000, got 1e+30"},
        BadFile{"a missing field", WithItems(R"({"kind": "Tomato", "x": 0, "count": 4})"),
                "levels/level07.json: level 7: sections[1].items[0].z: missing; expected a number"},
        BadFile{"a count that is not a whole number", WithItems(R"({"kind": "Tomato", "x": 0, "z": 2, "count": 2.5})"),
                "levels/level07.json: level 7: sections[1].items[0].count: expected a whole number from 1 to 100, got 2.5"},
        BadFile{"a count of nothing", WithItems(R"({"kind": "Tomato", "x": 0, "z": 2, "count": 0})"),
                "levels/level07.json: level 7: sections[1].items[0].count: expected a whole number from 1 to 100, got 0"},
        BadFile{"an unknown kind", WithItems(R"({"kind": "Banana", "x": 0, "z": 2, "count": 4})"),
                R"(levels/level07.json: level 7: sections[1].items[0].kind: unknown kind "Banana"; expected an ingredient (Cheese, Tomato,)"},
        BadFile{"a kind that is not a text", WithItems(R"({"kind": 3, "x": 0, "z": 2})"),
                "levels/level07.json: level 7: sections[1].items[0].kind: expected a text, got 3"},
        BadFile{"a field the item does not take", WithItems(R"({"kind": "Knife", "z": 8, "side": "Left", "x": 1})"),
                "levels/level07.json: level 7: sections[1].items[0].x: unknown field; a Knife takes kind, z, side"},
        BadFile{"a misspelt optional field", WithItems(R"({"kind": "Tomato", "x": 0, "z": 2, "count": 4, "spaceing": 3})"),
                "levels/level07.json: level 7: sections[1].items[0].spaceing: unknown field; an ingredient takes kind, x, z, count, spacing, toX"},
        BadFile{"a side that is neither", WithItems(R"({"kind": "Fork", "z": 8, "side": "Up"})"),
                R"(levels/level07.json: level 7: sections[1].items[0].side: expected "Left" or "Right", got "Up")"},
        BadFile{"a hole of no length", WithItems(R"({"kind": "Hole", "x": -3, "toX": 0, "z": 4, "length": -2})"),
                "levels/level07.json: level 7: sections[1].items[0].length: expected a length above 0, got -2"},
        BadFile{"an item that is not an object", WithItems("[1, 2]"),
                "levels/level07.json: level 7: sections[1].items[0]: expected an object, got [1,2]"},
        BadFile{"an unknown floor", WithSection(R"({"floor": "Ice", "length": 10})"),
                R"(levels/level07.json: level 7: sections[1].floor: unknown floor "Ice"; expected "Full", "Lane" or "Rolling")"},
        BadFile{"a lane field on a full floor", WithSection(R"({"floor": "Full", "length": 10, "width": 3})"),
                "levels/level07.json: level 7: sections[1].width: unknown field; a Full section takes floor, length, items"},
        BadFile{"a lane without its end", WithSection(R"({"floor": "Lane", "length": 10, "x": 0})"),
                "levels/level07.json: level 7: sections[1].toX: missing; expected a number"},
        BadFile{"a lane of no width", WithSection(R"({"floor": "Lane", "length": 10, "x": 0, "toX": 1, "width": 0})"),
                "levels/level07.json: level 7: sections[1].width: expected a length above 0, got 0"},
        BadFile{"items that are not a list", WithSection(R"({"floor": "Full", "length": 10, "items": {}})"),
                "levels/level07.json: level 7: sections[1].items: expected a list, got {}"},
        BadFile{"an order of something that is not an ingredient", WithOrder(R"({"kind": "Knife", "count": 1})"),
                R"(levels/level07.json: level 7: order[0].kind: unknown ingredient "Knife"; expected one of Cheese, Tomato,)"},
        BadFile{"an order line without its count", WithOrder(R"({"kind": "Tomato"})"),
                "levels/level07.json: level 7: order[0].count: missing; expected a whole number"},
        BadFile{"no sections", R"({"order": [{"kind": "Tomato", "count": 1}]})",
                "levels/level07.json: level 7: sections: missing; expected a list"},
        BadFile{"an unknown field of the level", R"({"order": [], "sections": [], "name": "x"})",
                "levels/level07.json: level 7: name: unknown field; a level takes about, order, sections"},
        BadFile{"a file that is not an object", "[1, 2]", "levels/level07.json: level 7: expected an object, got [1,2]"},
        BadFile{"a file that is not JSON", "{\"order\": [],\n \"sections\": [}",
                "levels/level07.json: level 7: not JSON: at line 2, column 15: syntax error"},
        BadFile{"an empty file", "", "levels/level07.json: level 7: not JSON: at line 1, column 1: syntax error"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The first item has a bad x and the second lacks its z, so the reader has to go on after the
// first problem to find the other.
TEST(LevelFiles, GiveALineForEveryBadField) {
    std::vector<std::string> problems;
    EXPECT_FALSE(ParseLevel(WithItems(R"({"kind": "Tomato", "x": "abc", "z": 2, "count": 4}, {"kind": "Knife", "side": "Left"})"),
                            "level07.json", 7, problems));
    // The whole text is compared, so the lines must also come in the order of the items in the
    // file.
    EXPECT_EQ(Joined(problems), "level07.json: level 7: sections[1].items[0].x: expected a number from -10000 to 10000, got \"abc\"\n"
                                "level07.json: level 7: sections[1].items[1].z: missing; expected a number\n");
}

// ---- a good file --------------------------------------------------------------------------------

TEST(LevelFiles, AGoodFileGivesTheLevelItDescribes) {
    // Some fields are left out on purpose: the first tomatoes have no spacing and no toX, and the
    // first lane has no width. The expected level below shows what they become.
    const std::string text = R"({
      "about": "every floor and every kind of item",
      "order": [{"kind": "Tomato", "count": 3}, {"kind": "Bacon", "count": 2}],
      "sections": [
        {"floor": "Full", "length": 12},
        {"floor": "Full", "length": 18, "items": [
          {"kind": "Tomato", "x": 0, "z": 3, "count": 4},
          {"kind": "Tomato", "x": -1.5, "z": 2, "count": 4, "spacing": 2.5, "toX": 1.5},
          {"kind": "Hole", "x": -3, "toX": 0.2, "z": 4, "length": 8},
          {"kind": "Knife", "z": 8, "side": "Right"},
          {"kind": "Fork", "z": 9, "side": "Left"},
          {"kind": "Spatula", "x": 1.4, "z": 7},
          {"kind": "Stove", "x": -1.4, "z": 11}
        ]},
        {"floor": "Lane", "length": 24, "x": 0, "toX": 1.5, "items": [
          {"kind": "Bacon", "x": 0.3, "z": 4, "count": 2, "spacing": 5, "toX": 1.3}
        ]},
        {"floor": "Lane", "length": 20, "x": 1.2, "toX": -1.2, "width": 3},
        {"floor": "Rolling", "length": 12, "items": [
          {"kind": "Bacon", "x": -2.4, "z": 2.5, "count": 3, "spacing": 0, "toX": -0.4}
        ]}
      ]
    })";
    std::vector<std::string> problems;
    // The level is present only if the file was read, so the assertion below comes before any use
    // of it.
    const std::optional<LevelDesign> level = ParseLevel(text, "level01.json", 1, problems);
    ASSERT_TRUE(level) << Joined(problems);
    EXPECT_EQ(Joined(problems), "");

    using enum ItemType;
    // The end of a line of ingredients is worked out from count and spacing: zEnd is z + (count -
    // 1) * spacing. With the default spacing of 2 the first tomatoes end at 3 + 3 * 2 = 9, the
    // second, spaced 2.5, at 2 + 3 * 2.5 = 9.5. A spacing of 0 puts the last bacon in a row across
    // the track, all at z 2.5. A lane without a width gets 3.6. Fields not named here keep their
    // defaults, so the comparison also notices a value set where it does not belong.
    const LevelDesign expected{
        .order = {{Kind::Tomato, 3}, {Kind::Bacon, 2}},
        .sections = {
            {.floor = Floor::Full, .length = 12},
            {.floor = Floor::Full,
             .length = 18,
             .items = {{.type = Ingredients, .z = 3, .x = 0, .kind = Kind::Tomato, .count = 4, .xEnd = 0, .zEnd = 9},
                       {.type = Ingredients, .z = 2, .x = -1.5f, .kind = Kind::Tomato, .count = 4, .xEnd = 1.5f, .zEnd = 9.5f},
                       {.type = Hole, .z = 4, .x = -3, .xTo = 0.2f, .length = 8},
                       {.type = Knife, .z = 8, .side = Side::Right},
                       {.type = Fork, .z = 9, .side = Side::Left},
                       {.type = Spatula, .z = 7, .x = 1.4f},
                       {.type = Stove, .z = 11, .x = -1.4f}}},
            {.floor = Floor::Lane,
             .length = 24,
             .laneFrom = 0,
             .laneTo = 1.5f,
             .laneWidth = 3.6f,
             .items = {{.type = Ingredients, .z = 4, .x = 0.3f, .kind = Kind::Bacon, .count = 2, .xEnd = 1.3f, .zEnd = 9}}},
            {.floor = Floor::Lane, .length = 20, .laneFrom = 1.2f, .laneTo = -1.2f, .laneWidth = 3},
            {.floor = Floor::Rolling,
             .length = 12,
             .items = {{.type = Ingredients, .z = 2.5f, .x = -2.4f, .kind = Kind::Bacon, .count = 3, .xEnd = -0.4f, .zEnd = 2.5f}}},
        }};
    EXPECT_EQ(level->order, expected.order);
    // The loop below indexes both lists by the expected size, so the sizes must agree first.
    ASSERT_EQ(level->sections.size(), expected.sections.size());
    // Sections are compared one at a time so that a failure names the section that differs.
    for (size_t s = 0; s < expected.sections.size(); ++s) EXPECT_TRUE(level->sections[s] == expected.sections[s]) << "section " << s;
}

// ---- the folder ---------------------------------------------------------------------------------

class LevelFolder : public ::testing::Test {
protected:
    // Runs even when an assertion ends the test early, so the folder goes away in that case too.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the folder is read.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }
    // Reads the folder again on each call, so it reflects the files written up to then.
    std::string Problems() { return Joined(ReadLevelFolder(folder_).problems); }
    // The full path, as the problem lines of the folder reader begin with it.
    std::string File(const std::string& name) { return (folder_ / name).string(); }

    // Good as far as the format goes: it orders a tomato but places none, so it serves the tests
    // of reading and not those of the level rules.
    const std::string good_ = WithOrder(R"({"kind": "Tomato", "count": 1})");
    // GoogleTest builds a new fixture object for each test, so every test starts with a new
    // folder.
    std::filesystem::path folder_ = testing_support::MakeTempDir("brochette-levels");
};

TEST_F(LevelFolder, GivesItsLevelsInTheOrderOfTheirNumbers) {
    // Each level orders as many tomatoes as its number, which lets the level be recognised after
    // reading. Going up to 11 takes in numbers of two digits.
    for (int n = 1; n <= 11; ++n) Write(LevelFileName(n), WithOrder(R"({"kind": "Tomato", "count": )" + std::to_string(n) + "}"));
    const LevelsRead read = ReadLevelFolder(folder_);
    EXPECT_EQ(Joined(read.problems), "");
    ASSERT_EQ(read.levels.size(), 11u);
    // Level n belongs at index n - 1, whatever order the system lists the files in.
    for (int n = 1; n <= 11; ++n) EXPECT_EQ(read.levels[static_cast<size_t>(n - 1)].order.at(0).count, n);
}

// Two of the files are good, yet no level is given: one problem anywhere in the folder leaves the
// list empty.
TEST_F(LevelFolder, ReportsAGapAStrayFileAndABadLevelAndGivesNoLevel) {
    Write("level01.json", good_);
    Write("level03.json", good_);
    Write("level04.json", "{");
    // Has one digit where the names need two, so it counts as a stray file and not as level 5.
    Write("level5.json", good_);
    Write("notes.txt", "");
    const LevelsRead read = ReadLevelFolder(folder_);
    EXPECT_TRUE(read.levels.empty());
    // The stray files come first, in the order of their names, and then the problems of the
    // numbered levels from the lowest up. Level 4 is the highest number found, so level 2 is the
    // only gap. Its single brace ends the text at column 2, where the JSON reader still expected a
    // key.
    EXPECT_EQ(Joined(read.problems), File("level5.json") + ": not a level file; the level files are named level01.json, level02.json, ...\n" +
                                         File("notes.txt") + ": not a level file; the level files are named level01.json, level02.json, ...\n" +
                                         File("level02.json") + ": level 2: missing; the levels are numbered from 1 without a gap\n" +
                                         File("level04.json") + ": level 4: not JSON: at line 1, column 2: syntax error while parsing object key - unexpected end of input; expected string literal\n");
}

TEST_F(LevelFolder, ReportsAnEmptyOrMissingFolder) {
    // Nothing has been written yet, so the fixture's folder exists but is empty.
    EXPECT_EQ(Problems(), folder_.string() + ": holds no level file (level01.json, ...)\n");
    const std::filesystem::path missing = folder_ / "missing";
    // Only the part up to the bracket is compared; the reason that follows it is left open.
    EXPECT_TRUE(Joined(ReadLevelFolder(missing).problems).starts_with(missing.string() + ": the level folder cannot be read ("));
}

TEST_F(LevelFolder, ABadFileStopsTheGeneratorBeforeItWritesAnything) {
    Write("level01.json", WithItems(R"({"kind": "Tomato", "x": "abc", "z": 2, "count": 4})"));
    // This folder must not exist before the call, since its absence afterwards is the proof that
    // nothing was written. It lies inside the fixture's folder, so TearDown would remove it as
    // well.
    const std::filesystem::path content = folder_ / "content";
    const GenerationResult result = GenerateContent(content, folder_);
    EXPECT_EQ(Joined(result.problems),
              File("level01.json") + ": level 1: sections[1].items[0].x: expected a number from -10000 to 10000, got \"abc\"\n");
    EXPECT_TRUE(result.written.empty());
    EXPECT_FALSE(std::filesystem::exists(content));
}

TEST_F(LevelFolder, ARuleALevelBreaksIsNamedWithItsFile) {
    // Four tomatoes for an order of one satisfy the rules, so this level adds no line.
    Write("level01.json", WithItems(R"({"kind": "Tomato", "x": 0, "z": 2, "count": 4})"));
    // The same order with only two tomatoes is reported, although two are more than the one
    // ordered: the rule wants a surplus.
    Write("level02.json", WithItems(R"({"kind": "Tomato", "x": 0, "z": 2, "count": 2})"));
    const GenerationResult result = GenerateContent(folder_ / "content", folder_);
    // Both files read without a problem, so these lines come from the level rules. The line about
    // the number of levels comes first and has no file in front; the two about level 2 follow with
    // its path, the shortage before the missing unlocked ingredient.
    EXPECT_EQ(Joined(result.problems), "the game needs at least 3 levels\n" +
                                           File("level02.json") + ": level 2: the order wants 1 Tomato but the level places 2\n" +
                                           File("level02.json") +
                                           ": level 2: the order does not ask for CircleSausage, unlocked by the level before\n")
        << "the first level keeps every rule; a line of the levels as a whole names no file";
    // A broken rule stops the writing just as a format problem does.
    EXPECT_TRUE(result.written.empty());
}

TEST(LevelFiles, TheCommittedOnesReadWithoutAProblem) {
    const LevelsRead read = ReadLevelFolder(BuiltInLevelsDir());
    EXPECT_EQ(Joined(read.problems), "");
    // Without this, a reader that gave neither problems nor levels would pass.
    EXPECT_FALSE(read.levels.empty());
}

}  // namespace
