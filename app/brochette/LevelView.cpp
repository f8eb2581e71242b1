/*
 * Measures the level in play as world-aligned boxes and hands them out as one LevelView per look.
 * LevelReader::Read drives it: when the scene's game manager is not the one it last learnt, Learn
 * walks the level and keeps lists of parts and volumes. Later looks filter those lists by what is
 * active now and take boxes from each Volume's cache. Hazard boxes also pile up in sweeps_ from
 * look to look, so a view depends on the earlier looks at the same level. The runner and its
 * skewer are measured afresh each time, relative to the runner in x and z.
 */
#include "LevelView.h"

#include "SceneLookup.h"

#include "game/flow/GameManager.h"
#include "game/hazards/Fork.h"
#include "game/hazards/Obstacles.h"
#include "game/orders/ChallangeManager.h"
#include "game/player/Ingredient.h"
#include "game/player/Player.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <functional>

using engine::Collider;
using engine::GameObject;
using engine::Vector3;

namespace {

/// The collider's volume as a box in its object's own space.
void LocalBox(const Collider& c, Vector3& centre, Vector3& size) {
    centre = c.center();
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) {
        size = box->size();
    } else if (auto* ball = dynamic_cast<const engine::SphereCollider*>(&c)) {
        // The diameter on all three axes, so the cube encloses the ball.
        size = Vector3(2 * ball->radius());
    } else if (auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
        size = Vector3(2 * capsule->radius());
        // The direction's numeric value serves as the axis index. The height includes the round
        // ends, so it cannot count for less than the diameter: radius 0.5 with height 0.4 gives 1
        // along the axis.
        size[static_cast<int>(capsule->direction())] = std::max(capsule->height(), 2 * capsule->radius());
    } else {
        // Another kind of collider shrinks to a point at its centre. Its box still does not count
        // as empty, because min equals max.
        size = Vector3(0);
    }
}

/// Whether the volume takes part in contacts now.
bool InPlay(const Collider& c) { return c.enabled() && c.gameObject().activeInHierarchy(); }

// Depth first, a parent before its children, inactive objects included. The root itself is left
// out, so callers that want it handle it themselves.
void ForEachBelow(const GameObject& root, const std::function<void(GameObject&)>& fn) {
    for (engine::Transform* child : root.transform().children()) {
        fn(child->gameObject());
        ForEachBelow(child->gameObject(), fn);
    }
}

/// The volumes of `go` and of everything below it.
Bounds HierarchyBounds(const GameObject& go) {
    Bounds b;
    auto add = [&b](const GameObject& o) {
        for (Collider* c : o.GetComponents<Collider>())
            if (InPlay(*c)) b.Add(WorldBounds(*c));
    };
    add(go);
    ForEachBelow(go, add);
    return b;
}

}  // namespace

// The starting values of an empty box lose every comparison, so the first point becomes both min
// and max.
void Bounds::Add(const Vector3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::Add(const Bounds& other) {
    // An empty box holds the largest float as min and the lowest as max; adding those two as
    // points would stretch this box over the whole world.
    if (other.empty()) return;
    Add(other.min);
    Add(other.max);
}

Bounds Bounds::RelativeTo(const Vector3& offset) const {
    // With an offset of z 10, a box from z 12 to 14 becomes 2 to 4. Height is kept so that the
    // result can still be compared with world boxes by OverlapsHeight.
    const Vector3 shift(offset.x, 0, offset.z);
    return {min - shift, max - shift};
}

Bounds RunnerView::Hull() const {
    Bounds hull;
    for (const Bounds& b : body) hull.Add(b);
    return hull;
}

Bounds WorldBounds(const Collider& collider) {
    Vector3 centre, size;
    LocalBox(collider, centre, size);
    const engine::Matrix4x4& m = collider.transform().localToWorldMatrix();
    Bounds b;
    // All eight corners are needed because the matrix may rotate the box: a unit cube turned 45
    // degrees about y comes out about 1.41 wide in x and z.
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner number picks a side of one axis: corner 5 (binary 101) is +x, -y,
        // +z.
        const Vector3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        b.Add(Vector3(m * engine::Vector4(centre + sign * size, 1.0f)));
    }
    return b;
}

// ---- reading --------------------------------------------------------------------------------

namespace {

// Collects disabled and inactive colliders too. Whether one counts is decided at each look, so a
// collider switched on later is noticed without learning again.
std::vector<Collider*> CollidersBelow(const GameObject& go) {
    std::vector<Collider*> out;
    auto add = [&out](const GameObject& o) {
        for (Collider* c : o.GetComponents<Collider>()) out.push_back(c);
    };
    add(go);
    ForEachBelow(go, add);
    return out;
}

}  // namespace

LevelReader::Volume::Volume(Collider* c) : collider(c) {}

const Bounds* LevelReader::Volume::InPlay() {
    const Collider* c = collider.Get();
    // The leading :: reaches the free function; inside this member the plain name would find the
    // member itself.
    if (!c || !::InPlay(*c)) return nullptr;
    const uint64_t version = c->transform().version();
    // The stored transform version starts at the largest value, which forces a measurement on the
    // first call. Either version changing makes the cached box stale.
    if (version != transformVersion || c->shapeVersion() != shapeVersion) {
        world = WorldBounds(*c);
        transformVersion = version;
        shapeVersion = c->shapeVersion();
    }
    return &world;
}

Bounds LevelReader::BoundsOf(Part& part) {
    Bounds b;
    for (Volume& v : part.volumes)
        if (const Bounds* world = v.InPlay()) b.Add(*world);
    return b;
}

void LevelReader::Learn(GameManager& gm, const Player& player) {
    // Remembered so that Read learns once per game manager. The lists and the sweeps must be
    // emptied together, or boxes from the previous level would leak into this one.
    learntFor_ = &gm;
    ingredients_.clear();
    hazards_.clear();
    forks_.clear();
    drops_.clear();
    finishLines_.clear();
    solids_.clear();
    sweeps_.clear();
    if (engine::Transform* levels = gm.levels.Get())
        for (engine::Transform* level : levels->children()) {
            if (!level->gameObject().activeSelf()) continue;
            ForEachBelow(level->gameObject(), [this](GameObject& go) {
                // Built on demand, since it walks the object's whole subtree. An object with
                // several of these components enters several lists.
                auto part = [&go] {
                    const std::vector<Collider*> colliders = CollidersBelow(go);
                    return Part{&go, std::vector<Volume>(colliders.begin(), colliders.end())};
                };
                if (go.GetComponent<Ingredient>()) ingredients_.push_back(part());
                if (go.GetComponent<Obstacles>()) hazards_.push_back(part());
                if (go.GetComponent<Fork>()) forks_.push_back(part());
                for (Collider* c : go.GetComponents<Collider>()) {
                    if (go.CompareTag("Fall")) drops_.emplace_back(c);
                    if (go.CompareTag("FinishLine")) finishLines_.emplace_back(c);
                }
            });
        }
    for (Collider* c : engine::FindObjectsOfType<Collider>()) {
        // What is left can block the runner and stays put: triggers let things through, a
        // rigidbody can move its colliders, and the player's own volumes are no walls to it. The
        // search covers the whole scene, not just the levels.
        if (c->isTrigger() || c->attachedRigidbody() || c->transform().IsChildOf(player.transform())) continue;
        solids_.emplace_back(c);
    }
}

std::optional<LevelView> LevelReader::Read(const SceneLookup& scene) {
    GameManager* gm = scene.gameManager();
    Player* player = scene.player();
    if (!gm || !player) return std::nullopt;
    if (learntFor_.Get() != gm) Learn(*gm, *player);

    LevelView view;
    view.runner = ReadRunner(*player);
    const Bounds body = view.runner.Hull();
    for (Part& part : ingredients_) {
        const GameObject* go = part.object.Get();
        if (!go || !go->activeInHierarchy() || !go->CompareTag("Ingredient")) continue;
        // Ingredients under the player are already on the runner, and ReadRunner reports those.
        if (go->transform().IsChildOf(player->transform())) continue;
        const Ingredient* ing = go->GetComponent<Ingredient>();
        const Bounds b = BoundsOf(part);
        if (ing && !b.empty()) view.ingredients.push_back({ing->_IngredientType, b});
    }
    for (Part& part : hazards_)
        if (const GameObject* h = part.object.Get(); h && h->activeInHierarchy()) {
            // A hazard moves: it keeps out of all the room it has been seen in.
            Bounds& seen = sweeps_[h->GetInstanceID()];
            // The box grows with each look: x from -1 to 0, then from 0.5 to 1.5, leaves -1 to
            // 1.5. While its colliders are off nothing is added, but the room seen before is still
            // reported.
            seen.Add(BoundsOf(part));
            if (!seen.empty()) view.hazards.push_back(seen);
        }
    for (Part& part : forks_)
        if (const GameObject* f = part.object.Get(); f && f->activeInHierarchy()) {
            const Bounds b = BoundsOf(part);
            if (!b.empty()) view.forks.push_back(b);
        }
    for (Volume& drop : drops_)
        if (const Bounds* b = drop.InPlay()) view.drops.push_back(*b);
    for (Volume& line : finishLines_)
        if (const Bounds* b = line.InPlay()) view.finishZ = std::min(view.finishZ, b->min.z);
    // The comparison is strict, so a floor whose top is at exactly the height of the runner's
    // lowest point does not count. A runner without volumes in play gets no solids.
    for (Volume& solid : solids_)
        // Only what stands at the runner's height can stop it: not the floor it runs on.
        if (const Bounds* b = solid.InPlay(); b && !body.empty() && b->OverlapsHeight(body)) view.solids.push_back(*b);
    ReadOrder(*gm, scene.orders(), view);
    return view;
}

RunnerView LevelReader::ReadRunner(const Player& player) const {
    RunnerView r;
    r.position = player.transform().position();
    r.speed = player.speed;
    r.runSpeed = std::max(player.speed, player.defaultSpeed);
    // The character steers by sensitivity x 0.01 per second of a full deflection.
    r.steerSpeed = player.sensitivity * 0.01f;
    // Takes colliders on the player object itself, not on its children, which keeps the skewer out
    // of the body.
    for (Collider* c : player.gameObject().GetComponents<Collider>())
        if (InPlay(*c)) r.body.push_back(WorldBounds(*c).RelativeTo(r.position));
    for (const auto& ref : player._Ingredients)
        if (const Ingredient* ing = ref.Get(); ing && ing->gameObject().activeInHierarchy()) {
            const Bounds b = HierarchyBounds(ing->gameObject());
            if (!b.empty()) r.skewer.push_back(b.RelativeTo(r.position));
            // Counted even when the ingredient has no volume in play, so carried can exceed the
            // number of skewer boxes.
            ++r.carried;
        }
    return r;
}

void LevelReader::ReadOrder(const GameManager& gm, const ChallangeManager* orders, LevelView& view) const {
    // levelManager is the index into the orders; out of range, ordered and wanted stay empty.
    if (!orders || gm.levelManager < 0 || gm.levelManager >= static_cast<int>(orders->_Challanges.size())) return;
    const auto& lines = orders->_Challanges[static_cast<size_t>(gm.levelManager)]._Challange;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Challange& line = lines[i];
        view.ordered.push_back(line._IngredientType);
        const bool ticked = i < orders->isChecked.size() && orders->isChecked[i];
        // Lines of the same kind add up: 3 of 5 and 0 of 2 leave 4 wanted. A kind with nothing
        // left to collect gets no entry. A line beyond the end of isChecked counts as not ticked.
        if (!ticked && line.count < line.totalCount) view.wanted[line._IngredientType] += line.totalCount - line.count;
    }
}
