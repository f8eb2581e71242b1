// The generated scene in the game: it loads without an error line, and a level plays from the
// tap on the main page to the level-complete screen through the scene's own wiring, with the
// runner steered along a way through that the level checks found.
#include "support/game/GameFixture.h"

#include "app/scenegen/LevelCheck.h"
#include "app/scenegen/LevelTable.h"

#include "game/flow/GameManager.h"
#include "game/orders/ChallangeManager.h"
#include "game/player/Player.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using game_test::ErrorLines;
using game_test::GameContext;

std::string SceneText() {
    std::ifstream in(std::string(BROCHETTE_CONTENT_DIR) + "/scenes/main.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Shown(GameContext& game, const std::string& name) { return game.Find(name) != nullptr; }

/// Starts the level at `index` as if the player had reached it.
void LoadLevel(GameContext& game, int index) {
    engine::PlayerPrefs::SetInt("LevelManager", index);
    engine::PlayerPrefs::SetInt("LevelCounter", index + 1);
    ASSERT_TRUE(game.LoadText(SceneText()));
}

/// What happened in one run of a level.
struct RunResult {
    bool completed = false;
    bool failed = false;
    int collected = 0;
    std::string label;
    /// Where the runner was when the run ended, for the failure message.
    engine::Vector3 end{0, 0, 0};
};

/// Taps to start, steers along `path` until the finish, then taps until the head has eaten.
RunResult Play(GameContext& game, const std::vector<float>& path, double limitSeconds) {
    RunResult result;
    if (!game.Tap("tapToStartButton")) return result;
    Player* player = Player::Instance();
    for (double t = 0; t < limitSeconds; t += GameContext::kStep) {
        const float z = player->transform().position().z;
        // Steer for a point a little ahead, so that the runner is there when it arrives.
        const size_t ahead = std::min(path.size() - 1, static_cast<size_t>(std::max(0.0f, z + 0.75f) / scenegen::PATH_STEP));
        const float error = path[ahead] - player->transform().position().x;
        game.HoldAxis(std::clamp(error * 3.0f, -1.0f, 1.0f));
        result.collected = std::max(result.collected, static_cast<int>(player->_Ingredients.size()));
        if (Shown(game, "tapHand")) {
            game.HoldAxis(0);
            game.Tap("tapHand");
        } else {
            game.StepFrames(1);
        }
        if (Shown(game, "levelCompletePanel")) result.completed = true;
        if (Shown(game, "levelFailPanel")) result.failed = true;
        if (result.completed || result.failed) {
            result.end = player->transform().position();
            break;
        }
    }
    game.Simulate(0.5);
    if (auto* label = game.Find("levelCounter")) result.label = label->GetComponent<engine::Text>()->text;
    return result;
}

TEST(GeneratedScene, LoadsWithoutErrorLines) {
    GameContext game;
    ASSERT_TRUE(game.LoadText(SceneText()));
    game.Simulate(1.0);
    EXPECT_EQ(ErrorLines(game.log()), "");
    EXPECT_TRUE(Shown(game, "mainPagePanel"));
    EXPECT_TRUE(Shown(game, "tapToStartButton"));
    EXPECT_TRUE(Shown(game, "soundOnButton"));
    EXPECT_FALSE(Shown(game, "soundOffButton"));
    EXPECT_FALSE(Shown(game, "inGamePanel"));
    EXPECT_FALSE(Shown(game, "levelCompletePanel"));
}

TEST(GeneratedScene, FirstLevelPlaysThroughToTheUnlockPanel) {
    GameContext game;
    LoadLevel(game, 0);
    const RunResult run = Play(game, scenegen::WinningPath(scenegen::LevelTable()[0]), 40);
    EXPECT_TRUE(run.completed);
    EXPECT_FALSE(run.failed);
    EXPECT_GE(run.collected, 3);
    EXPECT_EQ(run.label, "LEVEL 1");
    ASSERT_TRUE(game.Tap("continueButton"));
    game.Simulate(1.0);
    ASSERT_TRUE(Shown(game, "unclockPanel"));
    EXPECT_EQ(game.Find("unlockIngredienText")->GetComponent<engine::Text>()->text, "SAUSAGE");
    EXPECT_EQ(ErrorLines(game.log()), "");
}

// Every level, steered along its way through, ends on the level-complete screen with its own
// label and something eaten.
class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, PlaysThroughToTheLevelCompleteScreen) {
    const int index = GetParam();
    GameContext game;
    LoadLevel(game, index);
    const std::vector<float> path = scenegen::WinningPath(scenegen::LevelTable()[static_cast<size_t>(index)]);
    ASSERT_FALSE(path.empty());
    const RunResult run = Play(game, path, 90);
    EXPECT_TRUE(run.completed) << "level " << index + 1;
    EXPECT_FALSE(run.failed) << "level " << index + 1 << " ended at x " << run.end.x << ", z " << run.end.z;
    EXPECT_GE(run.collected, 3);
    EXPECT_EQ(run.label, "LEVEL " + std::to_string(index + 1));
    EXPECT_EQ(ErrorLines(game.log()), "");
}

INSTANTIATE_TEST_SUITE_P(GeneratedScene, EveryLevel, ::testing::Range(0, static_cast<int>(scenegen::LevelTable().size())));

}  // namespace
