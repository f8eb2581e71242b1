#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
using testing_support::MakeTempDir;
using testing_support::TestContext;

namespace {
void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}
}  // namespace

TEST(StoredSettings, RoundTripAcrossRuns) {
    const auto dir = MakeTempDir("prefs");
    {
        EngineConfig c;
        c.dataDir = dir;
        TestContext ctx(c);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelCounter", 1), 1);
        EXPECT_FALSE(PlayerPrefs::HasKey("LevelCounter"));
        PlayerPrefs::SetInt("LevelCounter", 7);
        PlayerPrefs::SetInt("Coins", -2);
        PlayerPrefs::Save();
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
    PlayerPrefsStore store(dir / "settings.json");
    EXPECT_EQ(store.GetInt("LevelManager"), 4);
    store.SetInt("LevelManager", 6);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PlayerPrefsStore(dir / "settings.json").GetInt("LevelManager"), 6);
    std::filesystem::remove_all(dir);
}

TEST(StoredSettings, AnUnreadableFileIsKeptAsideAndTheDefaultsApply) {
    const std::string cases[] = {"not json at all", "[1, 2]", "{\"LevelManager\": \"two\"}", "{\"A\": 99999999999}"};
    for (const std::string& text : cases) {
        const auto dir = MakeTempDir("prefs");
        WriteFile(dir / "settings.json", text);
        EngineConfig c;
        c.dataDir = dir;
        TestContext ctx(c);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelManager", 0), 0) << text;
        EXPECT_TRUE(ctx.log().Contains("cannot be read", LogLevel::Error)) << text;
        int aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().rfind("settings.json.unreadable-", 0) == 0) ++aside;
        EXPECT_EQ(aside, 1) << text;
        EXPECT_FALSE(std::filesystem::exists(dir / "settings.json"));
        std::filesystem::remove_all(dir);
    }
}
