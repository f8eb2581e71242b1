// The track: ingredients, tags, the character and the hazards.
#include "app/check/Rules.h"

#include "game/hazards/Fork.h"
#include "game/hazards/Obstacles.h"
#include "game/player/Ingredient.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <fmt/format.h>

#include <algorithm>

namespace check {

using engine::GameObject;

namespace {

// Lower bounds, not exact sizes: a longer list passes, and the entries past the bound aren't
// looked at.
constexpr size_t PICKUP_BURSTS = 5;
constexpr size_t LOSS_BURSTS = 3;
constexpr size_t BITE_STAGES = 3;

// A tag new to the game needs an entry here, or CheckTags reports every object that carries it.
constexpr const char* KNOWN_TAGS[] = {"Untagged", "Ingredient", "Player",    "Rolling",
                                      "Fall",     "FinishLine", "MainCamera"};

// Each instance is a plain function, so its address can sit in the constexpr tables below.
template <class T>
bool Has(const GameObject& go) {
    return go.GetComponent<T>() != nullptr;
}

/// What an object must carry: a component, named for the finding, and its test.
struct Carrying {
    const char* component;  ///< nullptr: any object serves
    bool (*has)(const GameObject&);
};

// Both members are null together: component is printed only after has has failed, so this null
// name never reaches fmt.
constexpr Carrying ANY_OBJECT{nullptr, nullptr};
constexpr Carrying PARTICLES{"ParticleSystem", Has<engine::ParticleSystem>};
constexpr Carrying BOX{"BoxCollider", Has<engine::BoxCollider>};

/// An object that a field of the Player names.
struct PlayerObject {
    const char* field;
    Carrying wanted;
};

// Each row is tested on its own, so one run can report several broken fields at once.
constexpr PlayerObject PLAYER_OBJECTS[] = {
    {"rb", {"Rigidbody", Has<engine::Rigidbody>}},
    {"stick", ANY_OBJECT},
    {"ingredientsParent", ANY_OBJECT},
    {"leftWall", BOX},
    {"rightWall", BOX},
    {"biteEffect", PARTICLES},
    {"burpEffect", PARTICLES},
    {"EmptySkewerPoint", ANY_OBJECT},
};

/// The object a Player field names, with a finding when it is missing or lacks its component.
const GameObject* PlayerField(const CheckedScene& scene, const std::string& player, const std::string& field,
                              const Json& reference, const Carrying& wanted, Findings& out) {
    std::string problem;
    const GameObject* go = ReferencedObject(scene, reference, problem);
    if (!go) {
        out.push_back({player, fmt::format("Player.{} {}", field, problem)});
        return nullptr;
    }
    if (wanted.has && !wanted.has(*go)) {
        out.push_back(
            {player, fmt::format("Player.{} names {}, which has no {}", field, PathOf(*go), wanted.component)});
        // An object without its component also comes back as null, so a non-null result has passed
        // both tests.
        return nullptr;
    }
    return go;
}

// With 5 needed and 3 present, one finding gives the count and entries 0 to 2 are still tested;
// with 7 present, 0 to 4 are tested and the last two ignored. A field that isn't an array counts
// as empty.
void CheckBursts(const CheckedScene& scene, const FileComponent& player, const std::string& name, const char* field,
                 size_t needed, Findings& out) {
    const Json& bursts = FieldOf(player.fields, field);
    const size_t count = bursts.is_array() ? bursts.size() : 0;
    if (count < needed)
        out.push_back({name, fmt::format("Player.{} holds {} bursts; the game plays {}", field, count, needed)});
    for (size_t i = 0; i < std::min(count, needed); ++i)
        PlayerField(scene, name, fmt::format("{}[{}]", field, i), bursts[i], PARTICLES, out);
}

void CheckRunnerGravity(const CheckedScene& scene, const FileComponent& player, const std::string& name,
                        Findings& out) {
    std::string reported;  // a missing body is a finding of its own
    const GameObject* go = ReferencedObject(scene, FieldOf(player.fields, "rb"), reported);
    const auto* body = go ? go->GetComponent<engine::Rigidbody>() : nullptr;
    // The reference comes from the file, but gravity is read from the loaded body, so a value
    // changed while loading counts.
    if (body && body->useGravity())
        out.push_back(
            {name, fmt::format("the Rigidbody that Player.rb names ({}) uses gravity; the runner holds its own "
                               "height",
                               PathOf(*go))});
}

void CheckIngredient(const Ingredient& ing, const std::string& path, Findings& out) {
    // Zero is reported like a negative value, and a NaN would be too, since it fails every ordered
    // comparison.
    if (!(ing.ZPose > 0)) out.push_back({path, fmt::format("Ingredient.ZPose is {}; it must be positive", ing.ZPose)});
    if (ing._Color.size() < PICKUP_BURSTS)
        out.push_back({path, fmt::format("Ingredient._Color holds {} colours; the pickup bursts need {}",
                                         ing._Color.size(), PICKUP_BURSTS)});
    if (ing.bites.size() < BITE_STAGES)
        out.push_back({path, fmt::format("Ingredient.bites holds {} shapes; the eating sequence needs {}",
                                         ing.bites.size(), BITE_STAGES)});
    // Runs beside the count test: two bites of which the second is empty give two findings, the
    // count and bites[1].
    for (size_t i = 0; i < std::min(ing.bites.size(), BITE_STAGES); ++i)
        if (!ing.bites[i]) out.push_back({path, fmt::format("Ingredient.bites[{}] has no shape", i)});
    const auto* box = ing.GetComponent<engine::BoxCollider>();
    if (!box)
        out.push_back({path, "has no BoxCollider; the character touches ingredients through it"});
    else if (!box->isTrigger())
        out.push_back({path, "its BoxCollider is not a trigger"});
}

void CheckForks(const CheckedScene& scene, Findings& out) {
    // A fork's fields are its own; the file says what they hold. An absent direction or ray
    // keeps the component's default, which is valid.
    for (const FileComponent& fork : scene.file.ComponentsOf(Fork::TypeName)) {
        // A fork inside a template, but not at its root, has id -1 and can't be paired with a live
        // object, so its finding falls back to the bare name.
        const GameObject* loaded = fork.id >= 0 ? scene.file.Loaded(fork.id) : nullptr;
        const std::string name = loaded ? PathOf(*loaded) : fork.objectName;
        // Here a missing value is itself the finding, unlike the two fields below.
        if (FieldOf(fork.fields, "snatchPoint").is_null()) out.push_back({name, "Fork.snatchPoint is not set"});
        const Json& direction = FieldOf(fork.fields, "direction");
        if (!direction.is_null() && direction != "x" && direction != "y")
            out.push_back({name, fmt::format("Fork.direction is {}; it is \"x\" or \"y\"", direction.dump())});
        const Json& ray = FieldOf(fork.fields, "rayDirection");
        // JSON numbers compare by value, so 1.0 passes as 1, but the string "1" doesn't.
        if (!ray.is_null() && ray != 1 && ray != -1)
            out.push_back({name, fmt::format("Fork.rayDirection is {}; it is 1 or -1", ray.dump())});
    }
}

}  // namespace

// Tag and component must come together. The tag alone gives one finding and stops there; the
// component alone gives a tag finding and its values are still tested; an object with neither
// isn't an ingredient and is skipped.
Findings CheckIngredients(const CheckedScene& scene) {
    Findings out;
    for (const auto& go : scene.objects) {
        if (!go) continue;
        const auto* ing = go->GetComponent<Ingredient>();
        const bool tagged = go->CompareTag("Ingredient");
        if (!ing && !tagged) continue;
        const std::string path = PathOf(*go);
        if (!ing)
            out.push_back({path, "is tagged \"Ingredient\" but has no Ingredient component"});
        else if (!tagged)
            out.push_back({path, fmt::format("has an Ingredient component but is tagged \"{}\"", go->tag())});
        if (ing) CheckIngredient(*ing, path, out);
    }
    return out;
}

Findings CheckTags(const CheckedScene& scene) {
    Findings out;
    for (const auto& go : scene.objects) {
        // The null test stands first so that tag() isn't called through an empty entry.
        if (!go || std::find(std::begin(KNOWN_TAGS), std::end(KNOWN_TAGS), go->tag()) != std::end(KNOWN_TAGS)) continue;
        out.push_back({PathOf(*go), fmt::format("is tagged \"{}\", a tag the game does not know", go->tag())});
    }
    return out;
}

// References are read from the scene file and then resolved to live objects, which is how a
// finding can show a path or a lacking component. Only the first Player in the file is tested.
Findings CheckPlayer(const CheckedScene& scene) {
    // The Player's objects are its own fields; the file says which objects they name.
    const auto player = scene.file.FirstComponentOf(Player::TypeName);
    // No Player in the file leaves nothing to test; Rules.h gives its absence to CheckManagers.
    if (!player) return {};
    const std::string name = scene.player ? PathOf(scene.player->gameObject()) : player->objectName;
    Findings out;
    for (const PlayerObject& object : PLAYER_OBJECTS)
        PlayerField(scene, name, object.field, FieldOf(player->fields, object.field), object.wanted, out);
    CheckBursts(scene, *player, name, "ingredientCollideParticles", PICKUP_BURSTS, out);
    CheckBursts(scene, *player, name, "ingredientExplodeEffect", LOSS_BURSTS, out);
    CheckRunnerGravity(scene, *player, name, out);
    return out;
}

Findings CheckHazards(const CheckedScene& scene) {
    Findings out;
    for (const Obstacles* hazard : scene.All<Obstacles>()) {
        const std::string path = PathOf(hazard->gameObject());
        const ObstacleType kind = hazard->_ObstacleType;
        if (kind != ObstacleType::Knife && kind != ObstacleType::Spatula) {
            // A stored number outside the enumerators, such as 7, is reported here and skips the
            // Animator test; forks and gas stoves pass without a finding.
            if (kind != ObstacleType::Fork && kind != ObstacleType::GasStove)
                out.push_back(
                    {path, fmt::format("Obstacles._ObstacleType is {}; the kinds are 0 to 3", static_cast<int>(kind))});
            continue;
        }
        // Only the direct parent counts: an Animator on the hazard itself or two levels up doesn't
        // satisfy this, and a hazard at the root is reported.
        const engine::Transform* parent = hazard->transform().parent();
        if (!parent || !parent->gameObject().GetComponent<engine::Animator>())
            out.push_back({path, fmt::format("is a {} without an Animator on its parent to swing it",
                                             kind == ObstacleType::Knife ? "knife" : "spatula")});
    }
    // Runs whatever kinds the loop met: forks are found by their component in the file, not
    // through Obstacles.
    CheckForks(scene, out);
    return out;
}

Findings CheckColliderBounds(const CheckedScene& scene) {
    Findings out;
    // GetType().name puts the concrete collider type in the finding, although the loop knows only
    // the base type.
    for (const engine::Collider* collider : scene.All<engine::Collider>())
        if (const std::string problem = collider->BoundsProblem(); !problem.empty())
            out.push_back({PathOf(collider->gameObject()),
                           fmt::format("{} is left out of physics: {}", collider->GetType().name, problem)});
    return out;
}

}  // namespace check
