// The generated scene in the game: it loads without an error line and shows the main page, and
// every level plays from the tap on the main page to the level-complete screen through the
// scene's own wiring, with the runner steered along a way through that the level checks found.
#include "Autopilot.h"
#include "CommittedLevels.h"

#include "app/scenegen/LevelCheck.h"
#include "app/scenegen/Characters.h"
#include "app/scenegen/LevelLayout.h"
#include "app/scenegen/LevelDesign.h"
#include "app/scenegen/MainScene.h"

#include "game/player/Player.h"

#include "engine/ui/Text.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game_test::ErrorLines;
using game_test::GameContext;
using namespace scenegen_test;

std::string WarningLines(const engine::LogCapture& log) {
    std::string out;
    for (const auto& l : log.lines)
        if (l.level == engine::LogLevel::Warning) out += l.text + "\n";
    return out;
}

TEST(GeneratedScene, LoadsWithoutErrorLinesOnTheMainPage) {
    GameContext game;
    ASSERT_TRUE(game.LoadText(SceneText()));
    game.Simulate(1.0);
    EXPECT_EQ(ErrorLines(game.log()), "");
    for (const char* shown : {"mainPagePanel", "menuPanel", "tapToStartButton", "soundOnButton", "vibrationOnButton", "OrderSlot1"})
        EXPECT_TRUE(Shown(game, shown)) << shown;
    for (const char* hidden : {"soundOffButton", "vibrationOffButton", "inGamePanel", "joyStick", "tapHand", "levelCompletePanel",
                               "levelFailPanel", "unclockPanel", "orderImagePrefab", "OrderSlot2"})
        EXPECT_FALSE(Shown(game, hidden)) << hidden;
    EXPECT_EQ(game.Find("quantity1")->GetComponent<engine::Text>()->text, "3");
}

TEST(GeneratedScene, TheFirstLevelEndsOnTheUnlockPanelWithItsIngredient) {
    GameContext game;
    ASSERT_TRUE(LoadLevel(game, 0));
    const RunResult run = Play(game, scenegen::WinningPath(CommittedLevels()[0]), 40);
    ASSERT_TRUE(run.completed);
    ASSERT_TRUE(game.Tap("continueButton"));
    game.Simulate(1.0);
    ASSERT_TRUE(Shown(game, "unclockPanel"));
    EXPECT_EQ(game.Find("unlockIngredienText")->GetComponent<engine::Text>()->text, "SAUSAGE");
    ASSERT_TRUE(game.Tap("unlockContinueButton"));
    game.StepFrames(2);
    // The unlock panel's button reloads the scene on the next level.
    EXPECT_TRUE(Shown(game, "mainPagePanel"));
    EXPECT_FALSE(Shown(game, "unclockPanel"));
    EXPECT_EQ(ErrorLines(game.log()), "");
}

// The start sequence moves the head by fixed numbers and the eating sequence moves the runner by
// fixed numbers; the scene places both so that they meet at the mouth, and so that the camera's
// glide ends where its follow begins.
TEST(GeneratedScene, TheHeadAndTheRunnerMeetAtTheMouthAndTheCameraDoesNotJump) {
    const int index = 4;
    const scenegen::LevelDesign& level = CommittedLevels()[index];
    GameContext game;
    ASSERT_TRUE(LoadLevel(game, index));
    Player* player = Player::Instance();
    ASSERT_TRUE(player && player->_Animator);
    engine::Transform& head = player->_Animator->transform();
    engine::Transform& camera = engine::GameObject::Find("Main Camera")->transform();
    const engine::Vector3 mouth = scenegen::MouthPosition(level);
    bool running = false, eating = false;
    engine::Vector3 lastCamera = camera.position();
    Play(game, scenegen::WinningPath(level), 60, [&](const engine::Vector3& runner) {
        if (!running && player->speed > 0) {
            running = true;
            EXPECT_LT(glm::distance(head.position(), mouth), 1e-3f);
            EXPECT_LT(glm::distance(head.localScale(), scenegen::HEAD_SCALE), 1e-3f);
            // The first frame of following moves the camera no more than the runner moves.
            EXPECT_LT(glm::distance(camera.position(), lastCamera), 0.2f);
            EXPECT_LT(glm::distance(lastCamera, scenegen::FOLLOW_CAMERA_POSITION), 0.01f);
        }
        lastCamera = camera.position();
        if (Shown(game, "tapHand")) {
            eating = true;
            EXPECT_NEAR(runner.z, mouth.z - scenegen::MOUTH_FROM_SKEWER.z, 0.15f);
            EXPECT_NEAR(runner.y, scenegen::RUNNER_HEIGHT, 0.05f);
        }
        return eating;
    });
    EXPECT_TRUE(running);
    EXPECT_TRUE(eating);
}

// Every level, steered along its way through, ends on the level-complete screen with its own
// label and something eaten.
class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, PlaysThroughToTheLevelCompleteScreen) {
    const int index = GetParam();
    GameContext game;
    ASSERT_TRUE(LoadLevel(game, index));
    const RunResult run = Play(game, scenegen::WinningPath(CommittedLevels()[static_cast<size_t>(index)]), 90);
    EXPECT_TRUE(run.completed) << "level " << index + 1;
    EXPECT_FALSE(run.failed) << "level " << index + 1 << " ended at x " << run.end.x << ", z " << run.end.z;
    EXPECT_GE(run.collected, 3);
    EXPECT_EQ(run.label, "LEVEL " + std::to_string(index + 1));
    EXPECT_EQ(ErrorLines(game.log()), "");
    EXPECT_EQ(game.log().Count(engine::LogLevel::Warning), 0u) << WarningLines(game.log());
}

INSTANTIATE_TEST_SUITE_P(GeneratedScene, EveryLevel, ::testing::Range(0, static_cast<int>(CommittedLevels().size())));

}  // namespace
