// LevelView: what the automatic player sees of the level in play, read from the live scene the
// way a player reads the screen: the runner and what it carries, the ingredients waiting on the
// track and how many of each kind the order still wants, the hazards, the drops, the walls and
// the finish line. Places are world-aligned boxes around the objects' collision volumes; the
// track runs along +z.
//
// LevelReader keeps what it has learnt of the level between looks: the objects that make it up,
// found once per scene, and the room each hazard has been seen to sweep while it moves.
#pragma once

#include "game/player/IngredientType.h"

#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace engine {
class Collider;
class GameObject;
}  // namespace engine
class ChallangeManager;
class GameManager;
class Player;
class SceneLookup;

/// A world-aligned box; empty until something is added.
struct Bounds {
    engine::Vector3 min{std::numeric_limits<float>::max()};
    engine::Vector3 max{std::numeric_limits<float>::lowest()};

    bool empty() const { return min.x > max.x; }
    void Add(const engine::Vector3& point);
    void Add(const Bounds& other);
    /// This box moved by -offset in x and z (y stays in world units).
    Bounds RelativeTo(const engine::Vector3& offset) const;
    /// Whether the two overlap in height, or come within `reach` of each other.
    bool OverlapsHeight(const Bounds& other, float reach = 0) const {
        return min.y < other.max.y + reach && other.min.y < max.y + reach;
    }
};

/// The box around a collider's volume in the world.
Bounds WorldBounds(const engine::Collider& collider);

struct RunnerView {
    engine::Vector3 position{0, 0, 0};
    /// Units per second along the track: now (slower while a hazard's hit brakes the run), and at
    /// the default running speed.
    float speed = 0;
    float runSpeed = 0;
    /// Sideways units per second at full deflection of the joystick (0 while steering is taken away).
    float steerSpeed = 0;
    /// The runner's own volumes and those of the ingredients it carries, relative to its position
    /// in x and z (y in world units).
    std::vector<Bounds> body;
    std::vector<Bounds> skewer;
    int carried = 0;

    /// The box around the runner's own volumes (relative, as `body`).
    Bounds Hull() const;
};

struct WaitingIngredient {
    IngredientType kind = IngredientType::Cheese;
    Bounds bounds;
};

struct LevelView {
    RunnerView runner;
    std::vector<WaitingIngredient> ingredients;
    /// Knives, spatulas and gas stoves: the room each has been seen to sweep.
    std::vector<Bounds> hazards;
    /// Forks where they stand; each watches the track across from its side.
    std::vector<Bounds> forks;
    /// Volumes that fail the level when the runner enters them.
    std::vector<Bounds> drops;
    /// Solid volumes at the runner's height that do not move: the walls, mostly.
    std::vector<Bounds> solids;
    /// The near edge of the finish line.
    float finishZ = std::numeric_limits<float>::infinity();
    /// How many more of each kind the order still wants (lines not yet ticked off).
    std::map<IngredientType, int> wanted;
    /// Kinds that any line of the order names.
    std::vector<IngredientType> ordered;
};

class LevelReader {
public:
    /// Looks at the level in play; nothing when the scene has no game manager or player.
    std::optional<LevelView> Read(const SceneLookup& scene);

private:
    /// A volume of the level and its box in the world, measured again only when its transform or
    /// shape has changed since: most of a level stands still.
    struct Volume {
        explicit Volume(engine::Collider* c);
        /// The box while the volume takes part in contacts, or nothing.
        const Bounds* InPlay();

        engine::Ref<engine::Collider> collider;
        Bounds world;
        uint64_t transformVersion = std::numeric_limits<uint64_t>::max();
        uint32_t shapeVersion = 0;
    };
    /// The parts of the level and their volumes, found once per scene.
    struct Part {
        engine::Ref<engine::GameObject> object;
        std::vector<Volume> volumes;
    };
    void Learn(GameManager& gm, const Player& player);
    static Bounds BoundsOf(Part& part);
    RunnerView ReadRunner(const Player& player) const;
    void ReadOrder(const GameManager& gm, const ChallangeManager* orders, LevelView& view) const;

    engine::Ref<GameManager> learntFor_;
    std::vector<Part> ingredients_;
    std::vector<Part> hazards_;
    std::vector<Part> forks_;
    std::vector<Volume> drops_;
    std::vector<Volume> finishLines_;
    std::vector<Volume> solids_;
    std::map<uint64_t, Bounds> sweeps_;  // hazard object id -> room seen so far
};
