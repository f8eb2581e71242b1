// The checker on the real scene, on the whole fixture scene, and on a fixture scene with several
// broken rules at once: one clear line each, and a summary that begins with the level count.
#include "CheckFixture.h"
#include "engine/core/ContentFile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using check_test::ContentFolder;
using check_test::Lines;
using check_test::SceneIds;

bool HasFinding(const check::CheckReport& report, const std::string& object, const std::string& rule) {
    return std::any_of(report.findings.begin(), report.findings.end(), [&](const check::Finding& f) {
        return f.object == object && f.rule.find(rule) != std::string::npos;
    });
}

TEST(RealContent, PassesEveryRule) {
    const std::filesystem::path scene = engine::BuiltInContentDir() / "scenes/main.json";
    if (!std::filesystem::exists(scene))
        GTEST_SKIP() << "the scene content/scenes/main.json has not been generated yet";
    const check::CheckReport report = check::CheckContent();
    EXPECT_TRUE(report.passed()) << Lines(report);
    EXPECT_GE(report.levels, 3);
    EXPECT_EQ(report.summary.rfind(std::to_string(report.levels) + " levels, ", 0), 0u) << report.summary;
    EXPECT_NE(report.summary.find("nothing broken"), std::string::npos) << report.summary;
}

TEST(FixtureContent, WholeSceneBreaksNoRule) {
    ContentFolder folder;
    SceneIds ids;
    folder.WriteScene(check_test::WholeScene(folder, ids));
    const check::CheckReport report = folder.Check();
    EXPECT_TRUE(report.passed()) << Lines(report);
    EXPECT_EQ(report.summary.rfind("3 levels, ", 0), 0u) << report.summary;
    EXPECT_NE(report.summary.find("2 ingredients, 2 hazards, 1 forks"), std::string::npos) << report.summary;
}

TEST(FixtureContent, SevenBrokenRulesGiveALineEach) {
    ContentFolder folder;
    SceneIds ids;
    game_test::SceneFile s = check_test::WholeScene(folder, ids);
    // A level without its finish line.
    s.Object(check_test::IdOf(s, "FinishLine", ids.levelObjects[1]))["tag"] = "Untagged";
    // A head whose controller lacks the order panel's trigger.
    s.Fields(ids.heads[2], "Animator")["controller"] =
        folder.Write("animation/head.json", {{"parameters",
                                              {{{"name", "Idle"}, {"type", "bool"}},
                                               {{"name", "Bite"}, {"type", "bool"}},
                                               {{"name", "Win"}, {"type", "bool"}},
                                               {{"name", "Loss"}, {"type", "bool"}}}},
                                             {"states", {{{"name", "Idle"}, {"clip", {{"length", 1}}}}}}});
    // The burp missing from the sound table.
    auto& sounds = s.Fields(ids.audio, "AudioManager")["sounds"];
    sounds.erase(std::remove_if(sounds.begin(), sounds.end(), [](const auto& e) { return e["name"] == "Burp"; }),
                 sounds.end());
    // An ingredient that takes no room on the skewer.
    s.Fields(ids.tomato, "Ingredient")["ZPose"] = 0;
    // A fork striking along an axis it does not know.
    s.Fields(ids.fork, "Fork")["direction"] = "z";
    // The in-game panel open before the run.
    s.Object(s.Fields(ids.ui, "UIManager")["inGamePanel"].get<int>())["active"] = true;
    // The continue button calling a method that is not there.
    s.Fields(s.Fields(ids.ui, "UIManager")["continueButton"].get<int>(), "Button")["onClick"][0]["method"] =
        "OnContinu";
    folder.WriteScene(s);

    const check::CheckReport report = folder.Check();
    EXPECT_FALSE(report.passed());
    EXPECT_EQ(report.findings.size(), 7u) << Lines(report);
    EXPECT_TRUE(HasFinding(report, "Levels/Level 2", "has 0 finish lines")) << Lines(report);
    EXPECT_TRUE(HasFinding(report, "HeadPlace 3/Head 3", "has no parameter \"WatchUp\" (trigger)")) << Lines(report);
    EXPECT_TRUE(HasFinding(report, "AudioManager", "AudioManager.sounds has no entry \"Burp\"")) << Lines(report);
    EXPECT_TRUE(HasFinding(report, "Levels/Level 1/Tomato", "Ingredient.ZPose is 0; it must be positive"))
        << Lines(report);
    EXPECT_TRUE(HasFinding(report, "Levels/Level 1/Fork", "Fork.direction is \"z\"")) << Lines(report);
    EXPECT_TRUE(HasFinding(report, "Canvas/SafeArea/inGamePanel", "UIManager.inGamePanel is shown when the scene loads"))
        << Lines(report);
    EXPECT_TRUE(HasFinding(report, "Canvas/SafeArea/levelCompletePanel/continueButton",
                           "calls OnContinu on UIManager, which has no method of that name"))
        << Lines(report);
    EXPECT_EQ(report.summary.rfind("3 levels, ", 0), 0u) << report.summary;
    EXPECT_NE(report.summary.find("7 broken"), std::string::npos) << report.summary;
}

TEST(FixtureContent, ASceneThatDoesNotLoadIsOneBrokenRule) {
    ContentFolder folder;  // holds no scenes/main.json
    const check::CheckReport report = folder.Check();
    EXPECT_FALSE(report.passed());
    EXPECT_TRUE(HasFinding(report, "scenes/main.json", "the scene did not load")) << Lines(report);
    EXPECT_EQ(report.summary.rfind("0 levels", 0), 0u) << report.summary;
}

}  // namespace
