/*
 * Plays a level through simulated input. LoadLevel comes first, since it sets the level prefs
 * before the scene loads; Play then taps start and, on each pass, steers towards the path,
 * advances the game and looks for a result panel.
 */
#include "Autopilot.h"
#include "engine/core/ContentFile.h"

#include "app/scenegen/LevelCheck.h"

#include "game/player/Player.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace scenegen_test {

using game_test::GameContext;

namespace {

/// How far ahead of the runner the autopilot aims, and how hard it steers for an error.
constexpr float LOOK_AHEAD = 0.75f;
constexpr float STEERING_GAIN = 3.0f;

}  // namespace

std::string SceneText() {
    std::ifstream in(engine::BuiltInContentDir().string() + "/scenes/main.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Shown(GameContext& game, const std::string& name) { return game.Find(name) != nullptr; }

bool LoadLevel(GameContext& game, int index) {
    engine::PlayerPrefs::SetInt("LevelManager", index);
    engine::PlayerPrefs::SetInt("LevelCounter", index + 1);
    return game.LoadText(SceneText());
}

RunResult Play(GameContext& game, const std::vector<float>& path, double limitSeconds, const FrameWatch& watch) {
    RunResult result;
    // An empty path must stop here, as path.size() - 1 would wrap around below.
    if (path.empty() || !game.Tap("tapToStartButton")) return result;
    Player* player = Player::Instance();
    // When time runs out, completed and failed are both false and end keeps its zero default.
    for (double t = 0; t < limitSeconds; t += GameContext::kStep) {
        const engine::Vector3 at = player->transform().position();
        // Clamped at both ends: a negative z gives the first entry, and beyond the path the last x
        // is held.
        const size_t ahead = std::min(path.size() - 1, static_cast<size_t>(std::max(0.0f, at.z + LOOK_AHEAD) / scenegen::PATH_STEP));
        // An error of 0.1 gives an axis of 0.3; from about 0.33 on, steering is at full.
        game.HoldAxis(std::clamp((path[ahead] - at.x) * STEERING_GAIN, -1.0f, 1.0f));
        result.collected = std::max(result.collected, static_cast<int>(player->_Ingredients.size()));
        // The tap hint shows while the head waits for a bite.
        if (Shown(game, "tapHand")) {
            game.HoldAxis(0);
            game.Tap("tapHand");
        } else {
            game.StepFrames(1);
        }
        result.completed = Shown(game, "levelCompletePanel");
        result.failed = Shown(game, "levelFailPanel");
        if (result.completed || result.failed || (watch && watch(player->transform().position()))) {
            result.end = player->transform().position();
            break;
        }
    }
    if (result.completed) {
        game.Simulate(0.5);
        result.label = game.Find("levelCounter")->GetComponent<engine::Text>()->text;
    }
    return result;
}

}  // namespace scenegen_test
