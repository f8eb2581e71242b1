// The game's command line, as the executable and the web page's query hand it over: the options a
// run gets, the one line a bad argument gets, and the usage that --help prints.
#include "Options.h"
#include "QueryArguments.h"

#include "support/RunProgram.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

namespace {

using Args = std::vector<std::string>;

// Brackets show where each argument begins and ends, which a plain join would hide: {"--seconds",
// ""} becomes [--seconds][] and {"--log", "a b"} becomes [--log][a b].
std::string Joined(const Args& args) {
    std::string joined;
    for (const std::string& arg : args) joined += "[" + arg + "]";
    return joined;
}

struct Options : ::testing::Test {
    // This has to stay above the script path, which is built from it: members are initialised in
    // the order of their declaration.
    std::filesystem::path dir = testing_support::MakeTempDir("brochette-options");
    std::string script = (dir / "script.txt").string();
    // The file must exist before any test parses its path, since a script that cannot be read is
    // itself a bad argument, as the /no/such/script.txt case below shows.
    Options() { std::ofstream(script) << "1 tap tapToStartButton\n"; }
    ~Options() override { std::filesystem::remove_all(dir); }
};

// Each row pairs arguments with the complete options expected. Fields a row does not name keep
// their defaults, so the comparison also catches an option that changes something it should leave
// alone.
TEST_F(Options, GoodCommandLinesGiveTheirRun) {
    struct Case {
        Args args;
        RunOptions run;
    };
    // Some rows pin rules that are easy to break. --bench switches autoplay on and --demo switches
    // headless on. --replay fills the same field as --script. A screenshot splits at its first
    // colon, so 2:c:d.png is second 2 and the file c:d.png. A flag may be repeated, and /dev/null
    // may serve two outputs although an ordinary file may not. Insets come as top, right, bottom,
    // left, so 141,0,102,0 sets the top and the bottom. The --reaction 0 row names no skill, so 0
    // has to equal the default.
    const Case cases[] = {
        {{}, {}},
        {{"--headless", "--seconds", "2.5", "--until", "completed", "--levels", "3"},
         {.headless = true, .seconds = 2.5, .secondsGiven = true, .levels = 3, .until = UntilEvent::Completed}},
        {{"--until=started"}, {.until = UntilEvent::Started}},
        {{"--until", "failed", "--seconds=1e3"}, {.seconds = 1000, .secondsGiven = true, .until = UntilEvent::Failed}},
        {{"--data-dir", "d", "--log=run.log", "--trace", "t.jsonl", "--record", "r.txt", "--content", "c"},
         {.dataDir = "d", .logFile = "run.log", .traceFile = "t.jsonl", .contentDir = "c", .recordFile = "r.txt"}},
        {{"--log", "-"}, {.logFile = "-"}},
        {{"--log", "/dev/null", "--trace", "/dev/null"}, {.logFile = "/dev/null", .traceFile = "/dev/null"}},
        {{"--bench"}, {.autoplay = true, .bench = true}},
        {{"--autoplay", "--reaction", "0.25", "--steering=0.5"}, {.autoplay = true, .skill = {.reactionSeconds = 0.25, .steeringLimit = 0.5f}}},
        {{"--autoplay", "--steering", "0"}, {.autoplay = true, .skill = {.steeringLimit = 0}}},
        {{"--bench", "--reaction", "0"}, {.autoplay = true, .bench = true}},
        {{"--demo"}, {.headless = true, .demo = true}},
        {{"--autoplay", "--headless", "--autoplay"}, {.headless = true, .autoplay = true}},
        {{"--levels", "2147483647"}, {.levels = std::numeric_limits<int>::max()}},
        {{"--script", script}, {.scriptFile = script}},
        {{"--replay=" + script}, {.scriptFile = script}},
        {{"--screenshot", "0:a.png", "--screenshot=1.5:b.png", "--screenshot", "2:c:d.png"},
         {.screenshots = {{0, "a.png"}, {1.5, "b.png"}, {2, "c:d.png"}}}},
        {{"--size", "1080x2340"}, {.size = PixelSize{1080, 2340}}},
        {{"--size=1536x2048", "--safe-insets", "141,0,102,0"},
         {.size = PixelSize{1536, 2048}, .safeInsets = {.top = 141, .bottom = 102}}},
        {{"--safe-insets=1,2,3,4"}, {.safeInsets = {1, 2, 3, 4}}},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseOptions(c.args);
        // The message is compared first so that a row refused by mistake shows the parser's own
        // complaint in the failure.
        EXPECT_EQ(parsed.message, "") << Joined(c.args);
        EXPECT_EQ(parsed.exitCode, kExitOk) << Joined(c.args);
        // This has to stop the test when there is no run, because the next line dereferences it.
        ASSERT_TRUE(parsed.run) << Joined(c.args);
        // A failed EXPECT_TRUE prints none of the fields, so the joined arguments are what
        // identifies the row.
        EXPECT_TRUE(*parsed.run == c.run) << Joined(c.args);
    }
}

// A refusal has three parts that must agree: no run, the bad-argument exit code and the exact
// message. The text is compared whole, so any change of wording in the parser has to be made in
// these rows too.
TEST_F(Options, BadCommandLinesGetOneLineAndNoRun) {
    struct Case {
        Args args;
        std::string line;
    };
    // The rows fix where one kind of mistake ends and the next begins. After --log, the word
    // --trace counts as an option and leaves --log without a value, whereas -3 after --seconds is
    // taken as its value and refused as a number. An empty value is a wrong value, not a missing
    // one. 2147483648 is one more than the largest level count accepted above, and 1e999 is too
    // large for a double. Zero is refused for --seconds and --levels but allowed for --reaction,
    // --steering and the time of a screenshot.
    const Case cases[] = {
        // unknown options and stray words
        {{"--frobnicate"}, "brochette: --frobnicate is not an option (--help lists them)"},
        {{"--frobnicate=3"}, "brochette: --frobnicate is not an option (--help lists them)"},
        {{"-x"}, "brochette: -x is not an option (--help lists them)"},
        {{"--"}, "brochette: -- is not an option (--help lists them)"},
        {{"extra"}, "brochette: \"extra\" is not an option (--help lists them)"},
        {{"--log", "a.txt", "b.txt"}, "brochette: \"b.txt\" is not an option (--help lists them)"},
        {{"--headless", "1"}, "brochette: --headless takes no value, not \"1\""},
        {{"--autoplay="}, "brochette: --autoplay takes no value, not \"\""},
        // missing values
        {{"--log"}, "brochette: --log wants a value: --log FILE"},
        {{"--log", "--trace", "t.jsonl"}, "brochette: --log wants a value: --log FILE"},
        {{"--screenshot"}, "brochette: --screenshot wants a value: --screenshot SECONDS:FILE.png"},
        {{"--headless", "--until"}, "brochette: --until wants a value: --until EVENT"},
        // repeated outputs and inputs
        {{"--log", "a.txt", "--log", "b.txt"}, "brochette: --log is given twice; give it once"},
        {{"--trace=a", "--trace", "a"}, "brochette: --trace is given twice; give it once"},
        {{"--seconds", "1", "--seconds", "2"}, "brochette: --seconds is given twice; give it once"},
        {{"--log", "o.txt", "--screenshot", "1:o.txt"},
         "brochette: --log and --screenshot both write o.txt; give each output a file of its own"},
        {{"--replay", "a", "--script", "b"}, "brochette: --replay and --script both give the input; give one"},
        {{"--script", "/no/such/script.txt"}, "brochette: the script /no/such/script.txt cannot be read"},
        // numbers: not numbers, nan, inf, negative, out of range
        {{"--reaction", "0.2"}, "brochette: --reaction sets the automatic player's skill; it plays with --autoplay"},
        {{"--steering", "1"}, "brochette: --steering sets the automatic player's skill; it plays with --autoplay"},
        {{"--autoplay", "--reaction", "-0.1"}, "brochette: --reaction wants game seconds from 0 on, not \"-0.1\""},
        {{"--autoplay", "--steering", "1.5"}, "brochette: --steering wants a share of the joystick's travel from 0 to 1, not \"1.5\""},
        {{"--autoplay", "--steering", "half"}, "brochette: --steering wants a share of the joystick's travel from 0 to 1, not \"half\""},
        {{"--seconds", "2s"}, "brochette: --seconds wants a number of game seconds above 0, not \"2s\""},
        {{"--seconds", ""}, "brochette: --seconds wants a number of game seconds above 0, not \"\""},
        {{"--seconds", " 1"}, "brochette: --seconds wants a number of game seconds above 0, not \" 1\""},
        {{"--seconds", "nan"}, "brochette: --seconds wants a number of game seconds above 0, not \"nan\""},
        {{"--seconds=inf"}, "brochette: --seconds wants a number of game seconds above 0, not \"inf\""},
        {{"--seconds", "-3"}, "brochette: --seconds wants a number of game seconds above 0, not \"-3\""},
        {{"--seconds", "0"}, "brochette: --seconds wants a number of game seconds above 0, not \"0\""},
        {{"--seconds", "1e999"}, "brochette: --seconds wants a number of game seconds above 0, not \"1e999\""},
        {{"--levels", "x"}, "brochette: --levels wants a whole number of levels above 0, not \"x\""},
        {{"--levels", "1.5"}, "brochette: --levels wants a whole number of levels above 0, not \"1.5\""},
        {{"--levels", "0"}, "brochette: --levels wants a whole number of levels above 0, not \"0\""},
        {{"--levels", "-1"}, "brochette: --levels wants a whole number of levels above 0, not \"-1\""},
        {{"--levels", "+2"}, "brochette: --levels wants a whole number of levels above 0, not \"+2\""},
        {{"--levels", "2147483648"}, "brochette: --levels wants a whole number of levels above 0, not \"2147483648\""},
        {{"--screenshot", "nan:a.png"},
         "brochette: --screenshot wants SECONDS:FILE.png, SECONDS a game time from 0 on, not \"nan:a.png\""},
        {{"--screenshot", "-inf:a.png"},
         "brochette: --screenshot wants SECONDS:FILE.png, SECONDS a game time from 0 on, not \"-inf:a.png\""},
        {{"--screenshot", "-1:a.png"},
         "brochette: --screenshot wants SECONDS:FILE.png, SECONDS a game time from 0 on, not \"-1:a.png\""},
        {{"--screenshot", "1:"},
         "brochette: --screenshot wants SECONDS:FILE.png, SECONDS a game time from 0 on, not \"1:\""},
        {{"--screenshot", "a.png"},
         "brochette: --screenshot wants SECONDS:FILE.png, SECONDS a game time from 0 on, not \"a.png\""},
        {{"--size", "1080"}, "brochette: --size wants WIDTHxHEIGHT in pixels, such as 1080x2340, not \"1080\""},
        {{"--size", "0x1920"}, "brochette: --size wants WIDTHxHEIGHT in pixels, such as 1080x2340, not \"0x1920\""},
        {{"--size", "1080x1920x3"}, "brochette: --size wants WIDTHxHEIGHT in pixels, such as 1080x2340, not \"1080x1920x3\""},
        {{"--size", "-1080x1920"}, "brochette: --size wants WIDTHxHEIGHT in pixels, such as 1080x2340, not \"-1080x1920\""},
        {{"--safe-insets", "1,2,3"},
         "brochette: --safe-insets wants TOP,RIGHT,BOTTOM,LEFT in pixels, such as 141,0,102,0, not \"1,2,3\""},
        {{"--safe-insets", "1,2,3,-4"},
         "brochette: --safe-insets wants TOP,RIGHT,BOTTOM,LEFT in pixels, such as 141,0,102,0, not \"1,2,3,-4\""},
        {{"--until", "sometime"}, "brochette: --until wants started, completed or failed, not \"sometime\""},
        {{"--until", "Completed"}, "brochette: --until wants started, completed or failed, not \"Completed\""},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseOptions(c.args);
        // The run must be absent, not merely filled with defaults, so that a caller testing for it
        // cannot start a game from a refused command line.
        EXPECT_FALSE(parsed.run) << Joined(c.args);
        EXPECT_EQ(parsed.exitCode, kExitBadArgument) << Joined(c.args);
        EXPECT_EQ(parsed.message, c.line) << Joined(c.args);
    }
}

TEST_F(Options, HelpAnywhereGivesTheUsageAndExitsZero) {
    // Help wins over mistakes that stand before it: --frobnicate is unknown and --levels 0 is out
    // of range, yet neither is reported. The parser therefore cannot simply return at the first
    // error it meets.
    const Args cases[] = {{"--help"}, {"-h"}, {"--frobnicate", "--help"}, {"--levels", "0", "-h"}};
    for (const Args& args : cases) {
        const ParsedOptions parsed = ParseOptions(args);
        // Help has no run but still exits with the success code. A caller has to look at the run,
        // not at the exit code, to decide whether to play.
        EXPECT_FALSE(parsed.run) << Joined(args);
        EXPECT_EQ(parsed.exitCode, kExitOk) << Joined(args);
        EXPECT_TRUE(parsed.message.starts_with("Brochette: ")) << parsed.message;
        // Each text begins with a newline and two spaces, so it must open a line of the usage and
        // not just occur in a sentence. The screenshot entry also ends in a newline: its form has
        // that line to itself.
        for (const char* line : {"\n  --seconds S ", "\n  --until EVENT ", "\n  --screenshot SECONDS:FILE.png\n"})
            EXPECT_NE(parsed.message.find(line), std::string::npos) << line << "\n" << parsed.message;
    }
}

// The tests above call the parser directly; this one checks that the real process passes the
// parser's message and exit code on.
TEST(OptionsProgram, TheExecutablePrintsTheUsageForHelpAndTheErrorLineOtherwise) {
    const testing_support::ProgramRun help = testing_support::RunProgram("brochette", "--help");
    EXPECT_EQ(help.exitCode, kExitOk) << help.output;
    EXPECT_NE(help.output.find("Usage: brochette [OPTIONS]"), std::string::npos) << help.output;
    const testing_support::ProgramRun bad = testing_support::RunProgram("brochette", "--headless --log");
    EXPECT_EQ(bad.exitCode, kExitBadArgument) << bad.output;
    // The whole output is compared, so the message must end in exactly one newline and nothing
    // else may be printed before or after it.
    EXPECT_EQ(bad.output, "brochette: --log wants a value: --log FILE\n");
}

// Checks the step from a web query to the argument list that ParseOptions takes. Each parameter
// gives its name with two dashes in front and, if it has one, its value as a separate argument.
TEST(QueryArguments, ParametersBecomeOptionsAndDecodedValues) {
    struct Case {
        const char* query;
        Args args;
    };
    // Splitting comes before decoding, so %26 puts an & inside a value without ending it. Only the
    // first = divides: log=a=b has the value a=b. A + becomes a space and %2B a plus, while broken
    // escapes such as %4 or %zz stay as written. Empty parts between & signs are dropped, but =x
    // still gives an option with an empty name, "--". A bare trace, log or record gets /dev/stdout
    // as its value, which a bare flag such as autoplay does not.
    const Case cases[] = {
        {"", {}},
        {"?", {}},
        {"?autoplay&levels=3", {"--autoplay", "--levels", "3"}},
        {"autoplay", {"--autoplay"}},
        {"?headless&&until=completed&", {"--headless", "--until", "completed"}},
        {"?log=my%20run.log", {"--log", "my run.log"}},
        {"?log=a+b%2Bc", {"--log", "a b+c"}},
        {"?log=%2fabs%2Fpath%26x", {"--log", "/abs/path&x"}},
        {"?log=100%&trace=%4", {"--log", "100%", "--trace", "%4"}},
        {"?log=%zz%4g", {"--log", "%zz%4g"}},
        {"?screenshot=1:a.png&screenshot=2:b.png", {"--screenshot", "1:a.png", "--screenshot", "2:b.png"}},
        {"?seconds=", {"--seconds", ""}},
        {"?log=a=b", {"--log", "a=b"}},
        {"?data%2Ddir=d", {"--data-dir", "d"}},
        {"?frobnicate=1&=x", {"--frobnicate", "1", "--", "x"}},
        {"?autoplay&trace", {"--autoplay", "--trace", "/dev/stdout"}},
        {"?log&record&trace=t.jsonl", {"--log", "/dev/stdout", "--record", "/dev/stdout", "--trace", "t.jsonl"}},
    };
    // The query is not checked for meaning here: frobnicate and an empty seconds pass through as
    // arguments, and refusing them is left to the parser.
    for (const Case& c : cases) EXPECT_EQ(ArgumentsFromQuery(c.query), c.args) << c.query;
}

// Joins both steps, so that a mistake in a query is answered with the same line as the same
// mistake on a command line.
TEST(QueryArguments, TheParserReadsThemAsItReadsACommandLine) {
    // The decoded space stays inside one argument: run%201.log arrives as the single value "run
    // 1.log".
    const ParsedOptions good = ParseOptions(ArgumentsFromQuery("?autoplay&levels=3&log=run%201.log"));
    ASSERT_TRUE(good.run) << good.message;
    EXPECT_TRUE(*good.run == (RunOptions{.logFile = "run 1.log", .autoplay = true, .levels = 3}));
    // The first three queries need different treatment of a missing or surplus value. A bare
    // levels stays without one, so the parser asks for it, and autoplay=1 keeps its 1, so that the
    // parser can refuse it.
    const struct {
        const char* query;
        const char* line;
    } bad[] = {
        {"?frobnicate", "brochette: --frobnicate is not an option (--help lists them)"},
        {"?autoplay=1", "brochette: --autoplay takes no value, not \"1\""},
        {"?levels", "brochette: --levels wants a value: --levels N"},
        {"?seconds=nan", "brochette: --seconds wants a number of game seconds above 0, not \"nan\""},
    };
    for (const auto& c : bad) {
        // The output of one function goes straight into the other with no check between them, so
        // the parser has to cope with whatever a query can produce.
        const ParsedOptions parsed = ParseOptions(ArgumentsFromQuery(c.query));
        EXPECT_FALSE(parsed.run) << c.query;
        EXPECT_EQ(parsed.exitCode, kExitBadArgument) << c.query;
        EXPECT_EQ(parsed.message, c.line) << c.query;
    }
}

}  // namespace
