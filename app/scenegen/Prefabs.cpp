/*
 * Builds the prefab files of the ingredients, hazards and confetti, and the animation controllers
 * of the knife and spatula. Each prefab builder fills a SceneFile of its own: objects come first,
 * because parents, components and fields refer to them by the ids that Add returns, and ToJson
 * ends the work. The animations find their targets by name, so the object names "Blade" and
 * "Paddle" and the controller paths must agree between prefabs and controllers. PrefabFiles and
 * HazardControllers collect the results as pairs of path and contents.
 */
#include "app/scenegen/Prefabs.h"

#include "app/scenegen/Effects.h"
#include "app/scenegen/Materials.h"
#include "app/scenegen/MeshShapes.h"
#include "app/scenegen/SceneFile.h"

#include <fmt/format.h>

namespace scenegen {

namespace {

using mesh::Place;

Rgba H(const char* hex) { return Rgba::Hex(hex); }
const Rgba STEEL = Rgba::Hex("#c9d1da");
const Rgba STEEL_DARK = Rgba::Hex("#7d8794");
const Rgba HANDLE_RED = Rgba::Hex("#d8342c");

std::string IngredientMeshPath(Kind kind, int bites) {
    // Zero bites names the whole model; two bites, for instance, give the file name followed by
    // "_bite2". PrefabFiles writes its meshes under these same paths for 0 to 3 bites, so the
    // prefab's references resolve.
    const std::string& file = Ingredient(kind).file;
    return bites == 0 ? "meshes/ingredients/" + file + ".json"
                      : fmt::format("meshes/ingredients/{}_bite{}.json", file, bites);
}

// The mesh may be a path, as for ingredients, or a whole description written inline, as for
// hazards. An object gets a single material here, so a part that needs another material needs an
// object of its own.
void Renderer(SceneFile& f, int id, const Json& mesh, const char* materialPath) {
    f.AddComponent(id, "MeshFilter", {{"mesh", mesh}});
    f.AddComponent(id, "MeshRenderer", {{"materials", {materialPath}}});
}

// Size and centre are in the object's local space, so the object's scale applies to them too;
// ForkPrefab divides by its scale for that reason.
void Trigger(SceneFile& f, int id, Vec3 size, Vec3 centre = {0, 0, 0}) {
    f.AddComponent(id, "BoxCollider", {{"size", ToJson(size)}, {"center", ToJson(centre)}, {"isTrigger", true}});
}

/// Cone-shaped effects fly along their object's +z; this turns +z upwards.
constexpr Vec3 FACING_UP{-90, 0, 0};

// ---- ingredients ------------------------------------------------------------------------------

Json IngredientPrefab(const IngredientInfo& s) {
    SceneFile f;
    const int root = f.Add({.name = std::string(KindName(s.kind)), .tag = "Ingredient"});
    // The two effects are created before the Ingredient component because its fields hold their
    // ids.
    const int sparkle = f.Add({.name = "Sparkle", .parent = root});
    f.AddComponent(sparkle, "ParticleSystem", effect::Sparkle());
    const int flames = f.Add({.name = "Flames", .parent = root, .rotation = FACING_UP});
    f.AddComponent(flames, "ParticleSystem", effect::IngredientFlames());
    Renderer(f, root, IngredientMeshPath(s.kind, 0), material::INGREDIENT);
    Trigger(f, root, s.volume);
    Json colours = Json::array();
    for (const Rgba& c : s.bursts) colours.push_back(ToJson(c));
    // "_MeshFilter" names the root itself, where Renderer has put the whole model. "bites" lists
    // only the bitten meshes in order, so its first entry is the model with one bite.
    f.AddComponent(root, "Ingredient",
                   {{"_IngredientType", static_cast<int>(s.kind)},
                    {"ZPose", Round(s.zPose)},
                    {"_Color", colours},
                    {"_ParticleSystem", sparkle},
                    {"burningPE", flames},
                    {"burningColor", ToJson(s.burnt)},
                    {"_MeshFilter", root},
                    {"bites", {IngredientMeshPath(s.kind, 1), IngredientMeshPath(s.kind, 2), IngredientMeshPath(s.kind, 3)}}});
    return f.ToJson();
}

// ---- hazards ----------------------------------------------------------------------------------

/// The animated root of a knife or spatula: its animator waits switched off until the hazard
/// switches it on; the slam effect answers the animation's calls.
int SlammingRoot(SceneFile& f, const char* name, const char* controller, Obstacle kind, const char* clip,
                 Vec3 sparksAt) {
    const int root = f.Add({.name = name});
    const int sparks = f.Add({.name = "Sparks", .parent = root, .position = sparksAt, .rotation = FACING_UP});
    f.AddComponent(sparks, "ParticleSystem", effect::SlamSparks());
    f.AddComponent(root, "Animator", {{"controller", controller}}, false);
    // Nothing sounds on waking; the clip waits for an event of the animation.
    f.AddComponent(root, "AudioSource",
                   {{"clip", clip},
                    {"volume", 0.25},
                    {"playOnAwake", false},
                    {"spatialBlend", 1},
                    {"minDistance", hazard::HEARD_IN_FULL},
                    {"maxDistance", hazard::HEARD_UP_TO}});
    // Sits on the same object as the Animator and the AudioSource. It gets the sparks by id, and
    // the root's own id as its audio source.
    f.AddComponent(root, "SlamEffect", {{"ps", sparks}, {"_ObstacleType", static_cast<int>(kind)}, {"_AudioSource", root}});
    return root;
}

Json KnifeBladeMesh() {
    // The drawn blade is 0.2 longer than the trigger in KnifePrefab, so it extends 0.1 past the
    // trigger at each end.
    const float reach = hazard::KNIFE_REACH + 0.2f;
    // The cutting edge lies at y = 0. The steel spans 0.05 to 1.05, the bright edge 0 to 0.14 and
    // the dark spine 0.96 to 1.08; these strips are slightly thicker than the steel, so their
    // faces don't coincide with it. The handle begins where the blade ends, at reach / 2. The
    // rivets are turned to run through it along z and, 0.2 long in a handle 0.18 thick, show 0.01
    // on either side.
    return mesh::Join({
        mesh::Box({reach, 1.0f, 0.06f}, STEEL, {{0, 0.55f, 0}}),
        mesh::Box({reach, 0.14f, 0.07f}, H("#eef2f6"), {{0, 0.07f, 0}}),
        mesh::Box({reach, 0.12f, 0.08f}, STEEL_DARK, {{0, 1.02f, 0}}),
        mesh::Box({1.3f, 0.32f, 0.18f}, HANDLE_RED, {{reach / 2 + 0.65f, 0.86f, 0}}, 0.06f),
        mesh::Cylinder(0.05f, 0.2f, H("#f5f5f5"), {{reach / 2 + 0.35f, 0.86f, 0}, {90, 0, 0}}, 8),
        mesh::Cylinder(0.05f, 0.2f, H("#f5f5f5"), {{reach / 2 + 0.95f, 0.86f, 0}, {90, 0, 0}}, 8),
    });
}

Json KnifePrefab() {
    SceneFile f;
    // The sparks lie at y = 0.75, the height at which KnifeController stops the blade's edge.
    const int root = SlammingRoot(f, "Knife", "animation/knife.json", Obstacle::Knife, "sounds/knife_chop.ogg", {0, 0.75f, 0});
    // The blade's origin is its edge; the animation moves it up and down.
    const int blade = f.Add({.name = "Blade", .parent = root, .position = {0, 2.3f, 0}});
    // The blade starts at 2.3, the raised key of KnifeController, so it hangs in the same place
    // while the animator is still off.
    Renderer(f, blade, KnifeBladeMesh(), material::CHARACTER);
    // The trigger is on the blade and moves with it. It covers the lowest 0.6 of the blade: 2.3 to
    // 2.9 above the root when raised, 0.75 to 1.35 when down.
    Trigger(f, blade, {hazard::KNIFE_REACH, 0.6f, 0.35f}, {0, 0.3f, 0});
    f.AddComponent(blade, "Obstacles", {{"_ObstacleType", static_cast<int>(Obstacle::Knife)}});
    return f.ToJson();
}

Json SpatulaPaddleMesh() {
    const float w = hazard::SPATULA_WIDTH, d = hazard::SPATULA_DEPTH;
    // The plate runs from z = -d to 0, which puts the hinge at the mesh's origin; a rotation of
    // the object then swings the front edge and leaves the back edge in place.
    std::vector<Json> parts{mesh::Box({w, 0.06f, d}, STEEL, {{0, 0, -d / 2}}, 0.02f)};
    // The dark stripes only look like slots. They are 0.07 thick against the plate's 0.06, so they
    // show on both faces.
    for (const float x : {-0.45f, 0.0f, 0.45f})
        parts.push_back(mesh::Box({0.12f, 0.07f, d * 0.6f}, STEEL_DARK, {{x, 0.001f, -d * 0.55f}}));
    // Turned to lie along z, the handle reaches from -0.05 to 0.95, behind the hinge.
    parts.push_back(mesh::Capsule(0.08f, 1.0f, HANDLE_RED, {{0, 0.05f, 0.45f}, {90, 0, 0}}, 8));
    return mesh::Join(std::move(parts));
}

Json SpatulaPrefab() {
    SceneFile f;
    const int root = SlammingRoot(f, "Spatula", "animation/spatula.json", Obstacle::Spatula, "sounds/spatula_slap.ogg",
                                  {0, 0.6f, -0.4f});
    // The paddle turns about its hinge, its back edge, lifting its front towards the runner.
    const int paddle = f.Add({.name = "Paddle", .parent = root, .position = {0, 0.05f, hazard::SPATULA_DEPTH / 2}});
    // With the hinge at half the depth behind the root, the plate lies centred on the root when
    // flat.
    Renderer(f, paddle, SpatulaPaddleMesh(), material::CHARACTER);
    // Shifted by half the depth like the plate, so the trigger covers it and turns with it about
    // the hinge.
    Trigger(f, paddle, {hazard::SPATULA_WIDTH, 0.3f, hazard::SPATULA_DEPTH}, {0, 0.1f, -hazard::SPATULA_DEPTH / 2});
    f.AddComponent(paddle, "Obstacles", {{"_ObstacleType", static_cast<int>(Obstacle::Spatula)}});
    // A child of the root and not of the paddle, so it stays on the floor while the paddle lifts.
    // It is 0.1 larger on every side and has no collider.
    const int slot = f.Add({.name = "Slot", .parent = root});
    Renderer(f, slot, mesh::Box({hazard::SPATULA_WIDTH + 0.2f, 0.04f, hazard::SPATULA_DEPTH + 0.2f}, H("#3a3036")),
             material::CHARACTER);
    return f.ToJson();
}

Json GasStovePrefab() {
    SceneFile f;
    // A stove has no animator or slam effect; its trigger and its flames sit at fixed places.
    const int root = f.Add({.name = "GasStove"});
    const float w = hazard::STOVE_WIDTH, d = hazard::STOVE_DEPTH;
    Renderer(f, root,
             mesh::Join({
                 mesh::Box({w, 0.14f, d}, H("#2c2c33"), {{0, 0.07f, 0}}, 0.04f),
                 mesh::Torus(0.62f, 0.07f, STEEL_DARK, {{0, 0.16f, 0}}, 20, 6),
                 mesh::Box({w - 0.2f, 0.05f, 0.08f}, H("#15151a"), {{0, 0.2f, -0.35f}}),
                 mesh::Box({w - 0.2f, 0.05f, 0.08f}, H("#15151a"), {{0, 0.2f, 0.35f}}),
                 mesh::Box({0.08f, 0.05f, d - 0.2f}, H("#15151a"), {{-0.35f, 0.2f, 0}}),
                 mesh::Box({0.08f, 0.05f, d - 0.2f}, H("#15151a"), {{0.35f, 0.2f, 0}}),
                 mesh::Cylinder(0.12f, 0.12f, HANDLE_RED, {{w / 2 - 0.2f, 0.16f, -d / 2 + 0.2f}}, 10),
             }),
             material::CHARACTER);
    // The flames reach the skewer's height; the volume is where they burn.
    Trigger(f, root, {w, 1.8f, d}, {0, 0.9f, 0});
    f.AddComponent(root, "Obstacles", {{"_ObstacleType", static_cast<int>(Obstacle::GasStove)}});
    // The glowing ring is a separate object because it takes the unlit material while the stove's
    // body takes the lit one.
    const int ring = f.Add({.name = "Glow", .parent = root});
    Renderer(f, ring, mesh::Torus(0.62f, 0.05f, H("#5ab4ff"), {{0, 0.2f, 0}}, 20, 4), material::GLOW);
    const int flames = f.Add({.name = "Flames", .parent = root, .position = {0, 0.2f, 0}, .rotation = FACING_UP});
    f.AddComponent(flames, "ParticleSystem", effect::StoveFlames());
    return f.ToJson();
}

Json ForkMesh() {
    // Authored in world units along +y (tines up), then shrunk by the fork's scale.
    const float k = 1.0f / hazard::FORK_SCALE, t = hazard::FORK_TINES, h = hazard::FORK_HANDLE;
    // The origin is the foot of the tines. The tines rise from 0 to t, the neck runs from -0.05 to
    // -0.55, and the handle from -0.5 down to -h, which needs h to be greater than 0.5. Every
    // length carries the factor k, which the root's scale cancels.
    std::vector<Json> parts;
    for (const float x : {-0.2f, -0.067f, 0.067f, 0.2f})
        parts.push_back(mesh::Box({0.06f * k, t * k, 0.06f * k}, STEEL, {{x * k, t / 2 * k, 0}}));
    parts.push_back(mesh::Box({0.5f * k, 0.12f * k, 0.08f * k}, STEEL, {{0, 0, 0}}, 0.02f * k));
    parts.push_back(mesh::Box({0.14f * k, 0.5f * k, 0.08f * k}, STEEL_DARK, {{0, -0.3f * k, 0}}));
    parts.push_back(mesh::Capsule(0.12f * k, (h - 0.5f) * k, HANDLE_RED, {{0, -(0.5f + (h - 0.5f) / 2) * k, 0}}, 8));
    return mesh::Join(std::move(parts));
}

Json ForkPrefab() {
    SceneFile f;
    const float k = 1.0f / hazard::FORK_SCALE, t = hazard::FORK_TINES, h = hazard::FORK_HANDLE;
    const int root = f.Add({.name = "Fork", .scale = Vec3(hazard::FORK_SCALE)});
    // At 60% of the tines' height; k keeps that height in world units under the scaled root.
    const int point = f.Add({.name = "SnatchPoint", .parent = root, .position = {0, t * 0.6f * k, 0}});
    Renderer(f, root, ForkMesh(), material::CHARACTER);
    // Covers the whole fork from -h to t. With t = 1 and h = 3, for example, the box is 4 tall and
    // centred at -1, so it spans -3 to 1.
    Trigger(f, root, Vec3(0.5f, t + h, 0.36f) * k, {0, (t - h) / 2 * k, 0});
    // The strike settings are the level's; these are the defaults of a fork on the right side.
    f.AddComponent(root, "Fork",
                   {{"maxDistance", 3.7}, {"rayDirection", 1}, {"snatchPoint", point}, {"moveValue", 1.0},
                    {"direction", "x"}, {"horizontalDirection", 1}});
    return f.ToJson();
}

// ---- confetti ---------------------------------------------------------------------------------

/// A burst in every colour of the rainbow: the first colour on the root, the others nested under
/// it, so that playing the root plays them all; the root removes itself once all are done.
Json ConfettiTemplate(const char* name, float spread, float speed, float gravity) {
    SceneFile f;
    // Needs at least one colour, since the first is read without a check.
    const std::vector<Rgba> colours = effect::Rainbow();
    const int root = f.Add({.name = name, .rotation = FACING_UP});
    f.AddComponent(root, "ParticleSystem", effect::Confetti(colours[0], spread, speed, gravity, true));
    // Starts at 1 because the root already carries colour 0. The children set no rotation of their
    // own and inherit the root's upward turn. They pass false as the last argument, so the root
    // alone gets the setting by which it removes itself.
    for (size_t i = 1; i < colours.size(); ++i) {
        const int child = f.Add({.name = fmt::format("Colour{}", i), .parent = root});
        f.AddComponent(child, "ParticleSystem", effect::Confetti(colours[i], spread, speed, gravity, false));
    }
    return f.ToJson();
}

// ---- hazard animations ------------------------------------------------------------------------

Json Key(float time, Vec3 value) { return {{"time", Round(time)}, {"value", ToJson(value)}}; }

// The clip has a single curve that drives one property of the child named by `path`. Both callers
// end on the value they start with, at time `length`, so the loop closes without a jump.
Json LoopingState(const char* name, float length, const char* path, const char* property, Json keys, Json events) {
    return {{"name", name},
            {"clip", {{"length", Round(length)}, {"loop", true},
                      {"curves", {{{"path", path}, {"property", property}, {"keys", std::move(keys)}}}},
                      {"events", std::move(events)}}}};
}

Json KnifeController() {
    // These heights repeat values in KnifePrefab: `up` is the blade's starting position and `down`
    // is the height of the sparks. Change them together.
    const Vec3 up{0, 2.3f, 0}, down{0, 0.75f, 0};
    // The blade waits until 0.55 s, drops 1.55 units in 0.15 s, rests until 1.1 s and is up again
    // at 1.5 s. Both events fire at 0.7 s, the moment of impact, so they must move with that key.
    return {{"states", {LoopingState("Chop", 1.5f, "Blade", "position",
                                     {Key(0, up), Key(0.55f, up), Key(0.7f, down), Key(1.1f, down), Key(1.5f, up)},
                                     {{{"time", 0.7}, {"method", "PlayKnifeSound"}},
                                      {{"time", 0.7}, {"method", "PlaySlamEffect"}}})}}};
}

Json SpatulaController() {
    // A positive turn about x raises the end at -z, where the front of the plate is.
    const Vec3 flat{0, 0, 0}, raised{75, 0, 0};
    // The paddle lies flat until 0.7 s, snaps to 75 degrees by 0.85 s, holds until 1.3 s and sinks
    // back by 1.8 s. The slam event shares its time with the first raised key.
    return {{"states", {LoopingState("Flip", 1.8f, "Paddle", "rotation",
                                     {Key(0, flat), Key(0.7f, flat), Key(0.85f, raised), Key(1.3f, raised), Key(1.8f, flat)},
                                     {{{"time", 0.85}, {"method", "PlaySlamEffect"}}})}}};
}

}  // namespace

std::string IngredientPrefabPath(Kind kind) { return "prefabs/ingredients/" + Ingredient(kind).file + ".json"; }

std::vector<std::pair<std::string, Json>> PrefabFiles() {
    std::vector<std::pair<std::string, Json>> files;
    for (const IngredientInfo& s : IngredientCatalog()) {
        // Four meshes per kind, from whole to three bites, under the paths that IngredientPrefab
        // refers to.
        for (int bites = 0; bites <= 3; ++bites) files.emplace_back(IngredientMeshPath(s.kind, bites), IngredientModel(s.kind, bites));
        files.emplace_back(IngredientPrefabPath(s.kind), IngredientPrefab(s));
    }
    // The hazards' meshes are written inside their prefabs, so they need no mesh files of their
    // own.
    files.emplace_back(prefab::KNIFE, KnifePrefab());
    files.emplace_back(prefab::SPATULA, SpatulaPrefab());
    files.emplace_back(prefab::GAS_STOVE, GasStovePrefab());
    files.emplace_back(prefab::FORK, ForkPrefab());
    // The three numbers are spread, speed and gravity. The blast is wide, the directional burst
    // narrow and faster, and the shower wide but slow with weak gravity.
    files.emplace_back("Resources/Confettis/ConfettiBlastRainbow.json", ConfettiTemplate("ConfettiBlastRainbow", 80, 9, 1.0f));
    files.emplace_back("Resources/Confettis/ConfettiDirectionalRainbow.json",
                       ConfettiTemplate("ConfettiDirectionalRainbow", 15, 11, 0.8f));
    files.emplace_back("Resources/Confettis/ConfettiShowerRainbow.json", ConfettiTemplate("ConfettiShowerRainbow", 70, 3, 0.35f));
    return files;
}

std::vector<std::pair<std::string, Json>> HazardControllers() {
    // These paths repeat the ones KnifePrefab and SpatulaPrefab give their animators; rename them
    // in both places.
    return {{"animation/knife.json", KnifeController()}, {"animation/spatula.json", SpatulaController()}};
}

}  // namespace scenegen
