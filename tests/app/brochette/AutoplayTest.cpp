// The automatic player in the game, in-process: it wins a small fixture level that cannot be won
// by running straight on, and every level of the real scene; its lowered skills steer later and
// less far.
#include "Autoplayer.h"
#include "engine/core/ContentFile.h"
#include "LevelTally.h"

#include "support/TestContext.h"
#include "support/game/GameFixture.h"

#include "game/hazards/ObstacleType.h"
#include "game/player/IngredientType.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using game_test::ErrorLines;
using game_test::GameContext;

/// The joystick as the game read it in one frame.
struct HeldAxis {
    double time;
    float axis;
};

/// Lets the automatic player play until `levels` levels have ended or `limitSeconds` have passed;
/// the joystick of every frame goes to `axes` when given.
std::vector<LevelRecord> Autoplay(GameContext& game, int levels, double limitSeconds, AutoplaySkill skill = {},
                                  std::vector<HeldAxis>* axes = nullptr) {
    Autoplayer player(skill);
    LevelTally tally(levels, nullptr);
    while (!tally.done() && game.engine().time().time < limitSeconds) {
        player.BeforeFrame(game.engine());
        game.StepFrames(1);
        if (axes) axes->push_back({game.engine().time().time, engine::Input::GetAxis("Horizontal")});
        tally.AfterFrame(game.engine());
    }
    tally.Finish(game.engine());
    return tally.records();
}

constexpr int TOMATO = static_cast<int>(IngredientType::Tomato);
constexpr int CHEESE = static_cast<int>(IngredientType::Cheese);

/// The fixture's first level with an order of three tomatoes: the tomatoes wait on the left, a drop
/// across the left and middle of the track follows them, then a knife on the right, and a fork
/// that watches from the right and strikes past the middle.
game_test::SceneFile DodgingLevel() {
    game_test::FixtureIds ids;
    game_test::FixtureOptions options;
    options.orders = {{{TOMATO, 3}}};
    game_test::SceneFile scene = game_test::MakeGameScene(options, ids);
    for (int i = 0; i < 4; ++i) {
        game_test::AddIngredient(scene, ids, 0, TOMATO, 0.5f, {-1.8f, 1.5f, 8.0f + 2.0f * static_cast<float>(i)});
        game_test::AddIngredient(scene, ids, 0, CHEESE, 0.5f, {1.8f, 1.5f, 8.0f + 2.0f * static_cast<float>(i)});
    }
    game_test::AddVolume(scene, ids, 0, "Fall", {-1.0f, 0.3f, 24}, {4.0f, 0.6f, 6});
    game_test::AddHazard(scene, ids, 0, static_cast<int>(ObstacleType::Knife), {1.5f, 1.5f, 36}, {3.0f, 2.0f, 0.4f});
    game_test::ForkSetup fork;
    fork.position = {2.5f, 1.5f, 48};
    fork.moveValue = -1.0f;  // its strike reaches past the middle of the track
    game_test::AddFork(scene, ids, 0, fork);
    return scene;
}

TEST(Autoplay, RunningStraightOnThroughTheFixtureLevelFallsAndCountsAsAFail) {
    GameContext game;
    ASSERT_TRUE(game.Load(DodgingLevel()));
    LevelTally tally(1, nullptr);
    auto play = [&](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            game.StepFrames(1);
            tally.AfterFrame(game.engine());
        }
    };
    play(1);
    ASSERT_TRUE(game.Tap("tapToStartButton"));
    play(12);
    ASSERT_TRUE(game.Tap("tryAgain"));
    play(1);
    ASSERT_TRUE(tally.done()) << "the try-again button reloads the scene: the level has ended";
    EXPECT_FALSE(tally.records()[0].completed);
    EXPECT_EQ(tally.records()[0].orderLinesMet, 0) << "straight on passes the tomatoes by";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelCounter", 1), 1) << "a fail stores no progress";
}

TEST(Autoplay, WinsTheFixtureLevelThroughTheGamesOwnButtons) {
    GameContext game;
    ASSERT_TRUE(game.Load(DodgingLevel()));
    const std::vector<LevelRecord> levels = Autoplay(game, 1, 120);
    ASSERT_EQ(levels.size(), 1u) << "the level ends and the scene reloads through the game's buttons";
    EXPECT_TRUE(levels[0].completed);
    EXPECT_EQ(levels[0].number, 1);
    EXPECT_EQ(levels[0].orderLinesMet, 1) << "three tomatoes from the left";
    EXPECT_EQ(levels[0].ingredientsLost, 0) << "clear of the knife and out of the fork's sight";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelCounter"), 2);
    EXPECT_EQ(ErrorLines(game.log()), "");
}

// ---- skills ------------------------------------------------------------------------------------

/// When the joystick first goes right: the way turns there from the tomatoes on the left to
/// the right of the drop, a change each player sees as late as it reacts.
double FirstRightTurn(const std::vector<HeldAxis>& axes) {
    for (const HeldAxis& a : axes)
        if (a.axis > 0) return a.time;
    return -1;
}

float LargestDeflection(const std::vector<HeldAxis>& axes) {
    float largest = 0;
    for (const HeldAxis& a : axes) largest = std::max(largest, std::abs(a.axis));
    return largest;
}

TEST(AutoplaySkill, ALatePlayerSteersItsReactionTimeLaterAndATimidOneNeverPastItsLimit) {
    std::vector<HeldAxis> best;
    {
        GameContext game;
        ASSERT_TRUE(game.Load(DodgingLevel()));
        Autoplay(game, 1, 12, {}, &best);
    }
    ASSERT_GT(FirstRightTurn(best), 0) << "the good player steers clear of the drop";
    ASSERT_GT(LargestDeflection(best), 0.5f);
    struct Case {
        AutoplaySkill skill;
        double laterBy;
        float largest;
    };
    const Case cases[] = {
        {{.reactionSeconds = 0.25}, 0.25, 1.0f},
        {{.reactionSeconds = 0.5}, 0.5, 1.0f},
        {{.steeringLimit = 0.4f}, 0, 0.4f},
    };
    for (const Case& c : cases) {
        std::vector<HeldAxis> axes;
        GameContext game;
        ASSERT_TRUE(game.Load(DodgingLevel()));
        Autoplay(game, 1, 12, c.skill, &axes);
        // At least its reaction time later: where the late player stands by then changes the way too.
        EXPECT_GE(FirstRightTurn(axes) - FirstRightTurn(best), c.laterBy - 1.0 / 60 - 1e-6) << c.skill.reactionSeconds;
        EXPECT_LE(LargestDeflection(axes), c.largest + 1e-6f) << c.skill.steeringLimit;
        EXPECT_GT(LargestDeflection(axes), 0) << c.skill.steeringLimit;
    }
}

// Without steering the automatic player runs straight on: it passes the tomatoes by and falls.
TEST(AutoplaySkill, NoSteeringRunsStraightOnAndLosesTheFixtureLevel) {
    GameContext game;
    ASSERT_TRUE(game.Load(DodgingLevel()));
    std::vector<HeldAxis> axes;
    const std::vector<LevelRecord> levels = Autoplay(game, 1, 30, {.steeringLimit = 0}, &axes);
    EXPECT_EQ(LargestDeflection(axes), 0.0f);
    ASSERT_EQ(levels.size(), 1u) << "it taps try again on the fail screen";
    EXPECT_FALSE(levels[0].completed);
    EXPECT_EQ(levels[0].orderLinesMet, 0);
    EXPECT_EQ(ErrorLines(game.log()), "");
}

// ---- every level winnable ----------------------------------------------------------------------
// Every level of the real scene is won by the automatic player, which sees only what the live
// scene shows: each level from the stored progress that puts it in play.

std::string RealSceneText() {
    std::ifstream in(engine::BuiltInContentDir() / "scenes/main.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int RealLevelCount() {
    const auto scene = nlohmann::json::parse(RealSceneText(), nullptr, false);
    if (!scene.is_object()) return 0;
    int levelsId = -1, count = 0;
    for (const auto& o : scene["objects"])
        if (o.value("name", "") == "GameManager")
            for (const auto& c : o["components"])
                if (c.value("type", "") == "GameManager") levelsId = c["fields"].value("levels", -1);
    for (const auto& o : scene["objects"]) count += o.value("parent", -2) == levelsId;
    return count;
}

class EveryLevelIsWinnable : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevelIsWinnable, TheAutomaticPlayerCompletesIt) {
    const int index = GetParam();
    const std::filesystem::path data = testing_support::MakeTempDir("brochette-level");
    std::ofstream(data / "settings.json") << nlohmann::json{{"LevelManager", index}, {"LevelCounter", index + 1}}.dump();
    {
        GameContext game(data);
        ASSERT_TRUE(game.LoadText(RealSceneText()));
        // The level's positional sounds (its blades) as heard at the camera, and any heard over a
        // screen that is not the run's.
        int heard = 0;
        std::vector<std::string> drowning;
        game.engine().GetSubsystem<engine::AudioSystem>()->AddObserver(
            [&](engine::PlaybackEventKind kind, const engine::AudioSource& source) {
                if (kind != engine::PlaybackEventKind::Played || source.spatialBlend() == 0) return;
                const float gain = source.gainAtListener();
                if (gain <= 0) return;
                ++heard;
                for (const char* screen : {"mainPagePanel", "levelCompletePanel", "levelFailPanel"})
                    if (engine::GameObject::Find(screen))
                        drowning.push_back(fmt::format("{} at gain {} over {}", source.name(), gain, screen));
            });
        const std::vector<LevelRecord> levels = Autoplay(game, 1, 120);
        ASSERT_EQ(levels.size(), 1u) << "level " << index + 1 << " did not end within two minutes";
        EXPECT_TRUE(levels[0].completed) << "level " << index + 1;
        EXPECT_EQ(levels[0].number, index + 1);
        EXPECT_EQ(ErrorLines(game.log()), "");
        EXPECT_EQ(drowning, std::vector<std::string>{}) << "level " << index + 1 << ": " << heard << " blade sounds heard";
    }
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(RealScene, EveryLevelIsWinnable, ::testing::Range(0, RealLevelCount()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
