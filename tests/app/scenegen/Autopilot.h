// Autopilot: plays a level of the generated scene as a player would: taps to start, steers the
// runner along a way through that the level checks found, and taps until the head has eaten.
#pragma once

#include "support/game/GameFixture.h"

#include "engine/math/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace scenegen_test {

/// The generated scene file's text.
std::string SceneText();

/// Whether an object of that name is active.
bool Shown(game_test::GameContext& game, const std::string& name);

/// Loads the scene with the level at `index` in play, as if the player had reached it.
bool LoadLevel(game_test::GameContext& game, int index);

/// What happened in one run of a level.
struct RunResult {
    bool completed = false;
    bool failed = false;
    /// The most ingredients the skewer held.
    int collected = 0;
    /// The level-complete screen's label.
    std::string label;
    /// Where the runner was when the run ended, for failure messages.
    engine::Vector3 end{0, 0, 0};
};

/// Called after every frame with the runner's position; returning true ends the run there.
using FrameWatch = std::function<bool(const engine::Vector3& runner)>;

/// Taps to start, steers along `path` (x at every PATH_STEP of z), taps through the eating, and
/// stops at a result screen, when `watch` says so, or after `limitSeconds` of game time.
RunResult Play(game_test::GameContext& game, const std::vector<float>& path, double limitSeconds,
               const FrameWatch& watch = {});

}  // namespace scenegen_test
