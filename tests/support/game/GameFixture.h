// Game test fixtures: a small game scene written in code with the generator's scene writer
// (levels, heads, player, camera and screens of its own, the managers wired by the real scene's
// wiring), a game engine per test, and recorders of what the player hears and feels and what
// analytics receives.
#pragma once

#include "app/scenegen/SceneFile.h"
#include "game/GameEngine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game_test {

using nlohmann::json;

using scenegen::SceneFile;

struct FixtureOptions {
    int levels = 3;
    /// Heads made; -1: one per level.
    int heads = -1;
    /// Entries of the unlock picture and name arrays; -1: one per level.
    int unlockEntries = -1;
    /// isMale flags; empty: alternating, true first, one per level.
    std::vector<bool> isMale;
    /// Per level: the order's lines as {kind, totalCount}; empty: one line of 3 tomatoes each.
    std::vector<std::vector<std::pair<int, int>>> orders;
    float defaultSpeed = 8;
    float defaultSensitivity = 1000;
    /// Seconds within which pickups count towards a combo.
    float comboWindow = 0.6f;
};

/// Ids of the fixture's objects.
struct FixtureIds {
    int gameManager = 0, levels = 0, player = 0, body = 0, stick = 0, holder = 0, camera = 0;
    int ui = 0, audio = 0, orders = 0, analytics = 0, canvas = 0, floor = 0, leftWall = 0, rightWall = 0;
    int pauseMenu = 0, levelReward = 0;
    std::vector<int> levelObjects, heads;
};

/// The game's scene in small: `levels` levels with a finish line each, a plain runner, camera
/// and screens named as in the real scene (with the progress bar and the pause menu), and the
/// managers, the pause menu, the level reward and the Player wired by the real scene's wiring
/// (its sounds, texts and rewards: 2 coins per ingredient, 10 per order line filled, 5 per star).
SceneFile MakeGameScene(const FixtureOptions& options, FixtureIds& ids);

/// An ingredient on the track of level `level` (the fixture's `levelObjects` index), with a
/// trigger box, five burst colours, a waiting sparkle, flames, a private material and three
/// bitten shapes. Returns its id.
int AddIngredient(SceneFile& scene, const FixtureIds& ids, int level, int kind, float zPose, engine::Vector3 position,
                  const std::string& name = "");

/// A trigger volume with a tag on level `level`.
int AddVolume(SceneFile& scene, const FixtureIds& ids, int level, const std::string& tag, engine::Vector3 position,
              engine::Vector3 size);

/// What the player heard: the names of the sound-table entries (or clips) as they started.
class SoundLog {
public:
    void Attach();
    std::vector<std::string> played;
    std::vector<std::string> stopped;
    int Count(const std::string& name) const;
};

/// A game engine with a temporary data folder and a log capture.
class GameContext {
public:
    explicit GameContext(const std::filesystem::path& dataDir = {}, GameEngineOptions options = {});
    ~GameContext();

    engine::Engine& engine() { return *engine_; }
    engine::LogCapture& log() { return *capture_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    SoundLog& sounds() { return sounds_; }

    /// Makes the scene the build's scene number 0, loads it and attaches the recorders.
    bool Load(const SceneFile& scene);
    bool LoadText(const std::string& text);
    void StepFrames(int n);
    void Simulate(double seconds);
    /// Presses and releases the pointer at the centre of the active UI object named `name`.
    bool Tap(const std::string& name);
    /// Presses and releases the pointer on the open screen, clear of every button: the tap the
    /// eating takes.
    void TapScreen();
    void HoldAxis(float value);
    /// The analytics outbox's events, in order (name and params).
    std::vector<json> OutboxEvents() const;
    /// The first active object of that name.
    engine::GameObject* Find(const std::string& name) const { return engine::GameObject::Find(name); }
    /// The first object of that name, active or not.
    engine::GameObject* FindAny(const std::string& name) const;

    static constexpr float kStep = 1.0f / 60.0f;

private:
    std::filesystem::path dataDir_;
    bool ownDataDir_ = false;
    std::shared_ptr<engine::LogCapture> capture_;
    std::unique_ptr<engine::Engine> engine_;
    SoundLog sounds_;
    bool soundsAttached_ = false;
};

/// Error lines of the capture, for a failure message.
std::string ErrorLines(const engine::LogCapture& log);

// ---- hazards --------------------------------------------------------------------------------

/// Ids of a hazard: its animated blade (knives and spatulas; 0 for other kinds) and the object
/// with the trigger box and Obstacles.
struct HazardIds {
    int blade = 0;
    int volume = 0;
};

/// The animated blade of a hazard of kind `kind` (ObstacleType's number) on level `level`: an
/// animator, disabled as the scene leaves it for the hazard to start, playing
/// fixtures/blade.json (a one-second loop that calls PlayKnifeSound and PlaySlamEffect at
/// 0.5 s), and SlamEffect with a child "<name>Slam" particle system and the blade's own
/// positional audio source (the spatula's slap for a spatula, the knife's chop otherwise).
/// Returns its id.
int AddBlade(SceneFile& scene, const FixtureIds& ids, int level, int kind, engine::Vector3 position,
             const std::string& name);

/// A hazard of kind `kind` on level `level`: a trigger box of `size` (world units) with
/// Obstacles at `position`; a knife's or spatula's box is the child "<name>Volume" of a blade
/// (AddBlade) standing there. `name` defaults to the kind's name.
HazardIds AddHazard(SceneFile& scene, const FixtureIds& ids, int level, int kind, engine::Vector3 position,
                    engine::Vector3 size, const std::string& name = "");

/// A fork snatcher's scene values and placement. The defaults stand it right of the track at
/// skewer height, turned so that its up axis (the ray, times rayDirection) looks left across
/// the track, striking to x = 0.3.
struct ForkSetup {
    engine::Vector3 position{2.5f, 1.5f, 20};
    /// Euler degrees.
    engine::Vector3 rotation{0, 0, 90};
    /// Edge lengths of the trigger box along the fork's own axes.
    engine::Vector3 size{0.4f, 0.4f, 0.4f};
    float maxDistance = 4;
    int rayDirection = 1;
    float moveValue = 0.3f;
    std::string direction = "x";
    int horizontalDirection = 1;
    /// The child "<name>Point" where a snatched ingredient is held, in the fork's own space.
    engine::Vector3 snatchPoint{0, 0, 0};
};

/// A fork with a trigger box on level `level`. Returns its id.
int AddFork(SceneFile& scene, const FixtureIds& ids, int level, const ForkSetup& setup,
            const std::string& name = "Fork");

}  // namespace game_test
