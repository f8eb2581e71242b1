/*
 * Checks how integer settings travel between the static PlayerPrefs calls, the running engine's
 * PlayerPrefsStore and settings.json in the data folder. A test usually puts a file into a
 * temporary folder first, then makes a TestContext on that folder, and judges the result by the
 * values read, the log and what is left on disk. Contexts sit in inner blocks where one run has to
 * end before the next run or the check of the files. A PlayerPrefsStore built directly on the file
 * shows what is really stored, apart from the engine's values in memory.
 */
#include "support/PermissionsEnforced.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sys/stat.h>

using namespace engine;
using testing_support::MakeTempDir;
using testing_support::TestContext;

namespace {
// The stream is a temporary and closes at the end of the statement, so the text is in the file
// before the caller goes on. An existing file is replaced.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string rather than a failure.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// rfind with position 0 can match only at the start of the name, so this is a prefix test.
// settings.json itself lacks the suffix and is not counted.
int FilesKeptAside(const std::filesystem::path& dir) {
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("settings.json.unreadable-", 0) == 0) ++aside;
    return aside;
}

EngineConfig InFolder(const std::filesystem::path& dir) {
    EngineConfig c;
    c.dataDir = dir;
    return c;
}
}  // namespace

TEST(StoredSettings, RoundTripAcrossRuns) {
    const auto dir = MakeTempDir("prefs");
    {
        // The first run lives in its own block, so its context is gone before the second one opens
        // the same folder.
        EngineConfig c;
        c.dataDir = dir;
        TestContext ctx(c);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelCounter", 1), 1);
        // Asking with a default must not store that default.
        EXPECT_FALSE(PlayerPrefs::HasKey("LevelCounter"));
        PlayerPrefs::SetInt("LevelCounter", 7);
        PlayerPrefs::SetInt("Coins", -2);
        PlayerPrefs::Save();
        // Set after Save, so only the quit below can bring it to the file.
        PlayerPrefs::SetInt("Unsaved", 3);
        ctx.engine().Quit();  // values not yet saved are written at quit
    }
    EngineConfig c;
    c.dataDir = dir;
    TestContext ctx(c);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCounter", 1), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), -2);
    EXPECT_EQ(PlayerPrefs::GetInt("Unsaved"), 3);
    PlayerPrefs::DeleteKey("Coins");
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    std::filesystem::remove_all(dir);
}

TEST(StoredSettings, ASaveInterruptedBeforeTheRenameKeepsTheOldValues) {
    const auto dir = MakeTempDir("prefs");
    {
        PlayerPrefsStore store(dir / "settings.json");
        store.SetInt("LevelManager", 4);
        ASSERT_TRUE(store.Save());
    }
    // A crash between writing the new file and renaming it leaves a partial temporary file.
    WriteFile(dir / "settings.json.tmp", "{\"LevelManager\": 5, \"Lev");
    // The store must read settings.json alone: 4 comes from the finished save, and the 5 in the
    // temporary file is ignored.
    PlayerPrefsStore store(dir / "settings.json");
    EXPECT_EQ(store.GetInt("LevelManager"), 4);
    store.SetInt("LevelManager", 6);
    ASSERT_TRUE(store.Save());
    // A fresh store reads the disk, so the 6 proves that the leftover temporary file did not stand
    // in the way of the next save.
    EXPECT_EQ(PlayerPrefsStore(dir / "settings.json").GetInt("LevelManager"), 6);
    std::filesystem::remove_all(dir);
}

TEST(StoredSettings, AnUnreadableFileIsKeptAsideAndTheDefaultsApply) {
    // The second, third and fourth texts are sound JSON of the wrong shape: a list instead of an
    // object, then values that are not numbers. Such a value condemns the whole file, unlike a
    // number out of range, which costs only its own key.
    const std::string cases[] = {"not json at all", "[1, 2]", "{\"LevelManager\": \"two\"}", "{\"A\": [3]}", ""};
    for (const std::string& text : cases) {
        const auto dir = MakeTempDir("prefs");
        WriteFile(dir / "settings.json", text);
        EngineConfig c;
        c.dataDir = dir;
        TestContext ctx(c);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelManager", 0), 0) << text;
        EXPECT_TRUE(ctx.log().Contains("cannot be read", LogLevel::Error)) << text;
        EXPECT_EQ(FilesKeptAside(dir), 1) << text;
        // The file is moved, not copied, so its name is free again.
        EXPECT_FALSE(std::filesystem::exists(dir / "settings.json"));
        std::filesystem::remove_all(dir);
    }
}

TEST(StoredSettings, NumbersBeyondThe32BitRangeAreRefusedKeyByKey) {
    struct Case {
        const char* stored;
        // Without a value here, the key must be refused as if it were not in the file.
        std::optional<int> read;
    };
    // An int runs from -2147483648 to 2147483647. The first two cases are its ends and the next
    // two lie one step outside. 18446744073709551615 is the largest unsigned 64-bit number and
    // would turn into -1 if merely cut to 32 bits. The last two are valid JSON numbers that no int
    // can hold exactly.
    const Case cases[] = {
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"99999999999", std::nullopt},
        {"1e30", std::nullopt},
        {"2.5", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto dir = MakeTempDir("prefs");
        WriteFile(dir / "settings.json", std::string("{\"Coins\": 12, \"LevelCounter\": ") + c.stored + "}");
        TestContext ctx(InFolder(dir));
        EXPECT_EQ(PlayerPrefs::HasKey("LevelCounter"), c.read.has_value()) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetInt("LevelCounter", 1), c.read.value_or(1)) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 12) << c.stored << ": the other keys keep their values";
        // The warning naming the key must appear exactly when the key is refused. With no error
        // and no file kept aside, a bad number stays a matter of that one key.
        EXPECT_EQ(ctx.log().Contains("\"LevelCounter\"", LogLevel::Warning), !c.read) << c.stored;
        EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u) << c.stored;
        EXPECT_EQ(FilesKeptAside(dir), 0) << c.stored;
        std::filesystem::remove_all(dir);
    }
}

TEST(StoredSettings, AFileThatCannotBeOpenedIsLeftAsItIs) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
        bool hostFileKind = false;  // a pipe or a permission, which only the machine's own files have
    };
    // A pipe without a writer blocks whoever opens it for reading, and /dev/zero never ends, so
    // these cases would hang if the path were simply read to its end. The large file holds sound
    // JSON followed by 2 << 20 spaces, 2 MiB, so its size alone is the reason to refuse it.
    const Case cases[] = {
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, "it is a folder"},
        {"a pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "it is a pipe", true},
        {"an endless device", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }, "it is a device"},
        {"a file too large",
         [](const auto& p) { WriteFile(p, "{\"LevelManager\": 3}" + std::string(2 << 20, ' ')); }, "larger than"},
        {"a file without read permission",
         [](const auto& p) {
             WriteFile(p, "{\"LevelManager\": 3}");
             std::filesystem::permissions(p, std::filesystem::perms::none);
         },
         "Permission denied", true},
    };
    for (const Case& c : cases) {
        if (c.hostFileKind && !testing_support::kHostFileKinds) continue;
        const auto dir = MakeTempDir("prefs");
        const auto file = dir / "settings.json";
        c.make(file);
        // symlink_status does not follow links, so the device case is remembered as a link and
        // must still be one afterwards.
        const auto kind = std::filesystem::symlink_status(file).type();
        // Only a regular file is read, since reading the pipe or the device here would not return.
        // For the others the text stays empty and the comparison below is skipped. The same
        // happens if the file's permissions already keep this process from reading it.
        const std::string before = std::filesystem::is_regular_file(file) ? ReadFile(file) : "";
        {
            // Declared before the context, so it is in place when the engine starts and is removed
            // only after the context has gone.
            testing_support::PermissionsEnforced enforced;
            TestContext ctx(InFolder(dir));
            EXPECT_EQ(PlayerPrefs::GetInt("LevelManager", 0), 0) << c.what;
            EXPECT_TRUE(ctx.log().Contains(file.string() + " cannot be opened: ", LogLevel::Error)) << c.what;
            EXPECT_TRUE(ctx.log().Contains(c.reason, LogLevel::Error)) << c.what;
            // A changed value, a requested save at the end of a frame and the quit would each lead
            // to a write in the ordinary case. None of them may touch a file that could not be
            // opened.
            PlayerPrefs::SetInt("LevelManager", 1);
            PlayerPrefs::RequestSave();
            ctx.StepFrames(1);
            ctx.engine().Quit();
        }
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), kind) << c.what << " is where it was";
        if (!before.empty()) {
            EXPECT_EQ(ReadFile(file), before) << c.what << " is not written over";
        }
        // No temporary file either: the save must not even begin.
        EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp")) << c.what;
        EXPECT_EQ(FilesKeptAside(dir), 0) << c.what;
        std::filesystem::remove_all(dir);
    }
}

TEST(StoredSettings, SavesAskedForInAFrameWriteOnceAtItsEndAndOnlyWhenSomethingChanged) {
    TestContext ctx;
    // This is the engine's own store, the one behind the static calls, so writes() counts what
    // they cause.
    PlayerPrefsStore& store = ctx.engine().prefs();
    PlayerPrefs::SetInt("IsPlayMusic", 0);
    PlayerPrefs::RequestSave();
    PlayerPrefs::SetInt("IsVibration", 0);
    PlayerPrefs::RequestSave();
    PlayerPrefs::SetInt("LevelCounter", 2);
    PlayerPrefs::RequestSave();
    EXPECT_FALSE(std::filesystem::exists(store.file())) << "not before the end of the frame";
    ctx.StepFrames(1);
    EXPECT_EQ(store.writes(), 1);
    // A second store loads the file afresh, so the comparison covers the disk and not the values
    // in memory.
    const PlayerPrefsStore onDisk(store.file());
    EXPECT_EQ(onDisk.values(), (std::map<std::string, int>{{"IsPlayMusic", 0}, {"IsVibration", 0}, {"LevelCounter", 2}}));

    PlayerPrefs::RequestSave();
    ctx.StepFrames(1);
    EXPECT_EQ(store.writes(), 1) << "nothing changed";
    PlayerPrefs::SetInt("Coins", 5);
    // Three frames go by with a changed value but no request, so the count stays at 1 until the
    // quit writes it.
    ctx.StepFrames(3);
    EXPECT_EQ(store.writes(), 1) << "a change alone waits for a moment that asks for a save";
    ctx.engine().Quit();
    EXPECT_EQ(store.writes(), 2);
    EXPECT_EQ(PlayerPrefsStore(store.file()).GetInt("Coins"), 5);
}

TEST(StoredSettings, AFailedWriteSaysWhy) {
    const auto dir = MakeTempDir("prefs");
    WriteFile(dir / "blocker", "");
    // The path leads through a regular file as if it were a folder, which the system refuses with
    // "Not a directory".
    TestContext ctx(InFolder(dir / "blocker"));  // a file stands where the folder should be
    PlayerPrefs::SetInt("LevelCounter", 2);
    PlayerPrefs::RequestSave();
    ctx.StepFrames(1);
    EXPECT_TRUE(ctx.log().Contains("cannot be written to " + (dir / "blocker" / "settings.json").string() + ": Not a directory",
                                   LogLevel::Error));
    // A failed write must leave the store marked as changed, or a later save would find nothing to
    // do and the value would be lost.
    EXPECT_TRUE(ctx.engine().prefs().dirty()) << "still to be written";
    std::filesystem::remove_all(dir);
}
