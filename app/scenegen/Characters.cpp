/*
 * Builds heads, a runner and a skewer out of simple coloured shapes, and writes the animator
 * controller that moves a head's face. BuildHeadModel lays a HeadLook out as Face, Turn and the
 * named parts below them, while HeadController turns whole-face poses into keyed curves that reach
 * those parts by path. The two meet in the object names and the resting constants, so a part
 * renamed in one has to be renamed in the other. The looks vary only what is built; the controller
 * is the same for every head.
 */
#include "app/scenegen/Characters.h"

#include "app/scenegen/Materials.h"
#include "app/scenegen/MeshShapes.h"

#include <algorithm>
#include <cmath>

namespace scenegen {

namespace {

using mesh::Place;

Rgba H(const char* hex) { return Rgba::Hex(hex); }
const Rgba WHITE = Rgba::Hex("#ffffff");
const Rgba INK = Rgba::Hex("#2a1a14");

// Colour goes into the mesh shapes and not the material, so one material path serves every part
// here.
void Model(SceneFile& f, int id, const Json& mesh, const char* materialPath = material::CHARACTER) {
    f.AddComponent(id, "MeshFilter", {{"mesh", mesh}});
    f.AddComponent(id, "MeshRenderer", {{"materials", {materialPath}}});
}

int Part(SceneFile& f, int parent, const char* name, Vec3 position, const Json& mesh, Vec3 rotation = {0, 0, 0}) {
    const int id = f.Add({.name = name, .parent = parent, .position = position, .rotation = rotation});
    Model(f, id, mesh);
    return id;
}

// ---- the heads' parts, where they rest, and the poses the animations put them in ----------------

// World units from the mouth's centre (the head's origin); the face looks along -z.
constexpr Vec3 EYE{0.6f, 1.75f, -0.1f};  // x mirrored for the left eye
// Measured from the eye's centre, as the pupil is the eye's child. The eye reaches 0.36 * 0.45 =
// 0.162 forward and the pupil 0.15 + 0.17 * 0.5 = 0.235, so it shows in front of the white.
constexpr Vec3 PUPIL{0.03f, -0.04f, -0.15f};
constexpr Vec3 BROW{0.62f, 2.32f, -0.16f};
constexpr float BROW_TILT = 6;  // degrees, outer ends up a little
constexpr Vec3 MOUTH{0, 0, -0.14f};
constexpr Vec3 CHEEK{1.02f, 0.78f, -0.06f};
/// A part shrunk this far is out of sight; a scale of zero would leave no inverse for lighting.
constexpr float HIDDEN = 0.001f;

/// Everything the head's animations move, so that every state sets the whole face.
struct Pose {
    // Scales the eye's height; the pupil is the eye's child and flattens with it.
    float eyeOpen = 1;
    // Added to the resting pupil in both eyes without mirroring, so the two look the same way.
    Vec3 look{0, 0, 0};
    float browLift = 0;
    float browTilt = BROW_TILT;
    // The mouth is modelled wide open and this scale shuts it: 0.28 of full height at rest, 1 in
    // the ready pose.
    Vec3 mouth{1, 0.28f, 1};
    float cheeks = 1;
    float frown = 0;
    /// The whole face, in world units, and its height squashed.
    float faceLift = 0;
    float faceSquash = 1;
};

Vec3 Mirror(Vec3 v, float side) { return {v.x * side, v.y, v.z}; }

// The division cancels a scale of HEAD_SCALE on the head object, so everything under Face can be
// laid out in world units. Both the built Face and its scale curve go through here, because the
// curve replaces the built scale.
Vec3 FaceScale(float squash) { return Vec3(1.0f) / HEAD_SCALE * Vec3(1, squash, 1); }

// ---- head model -------------------------------------------------------------------------------

Json Ellipsoid(float radius, const Rgba& colour, Vec3 scale, Vec3 at = {0, 0, 0}, int segments = 14) {
    return mesh::Sphere(radius, colour, {at, {0, 0, 0}, scale}, segments, 8);
}

Json HairMesh(const HeadLook& look) {
    const Rgba& c = look.hair;
    std::vector<Json> parts;
    // Shared by all styles except None and Curly. It reaches y 2.78 + 1.0 = 3.78, over the top of
    // the skin at 1.3 + 1.92 = 3.22.
    const Json cap = Ellipsoid(1, c, {1.64f, 1.0f, 0.66f}, {0, 2.78f, 0.4f}, 16);
    switch (look.hairStyle) {
        case Hair::None: return {};
        case Hair::Short:
            parts = {cap, mesh::Box({1.9f, 0.35f, 0.3f}, c, {{-0.2f, 3.0f, -0.1f}, {0, 0, 8}}, 0.12f)};
            break;
        case Hair::Long:
            parts = {cap, mesh::Box({0.45f, 2.4f, 0.7f}, c, {{-1.5f, 1.7f, 0.5f}}, 0.2f),
                     mesh::Box({0.45f, 2.4f, 0.7f}, c, {{1.5f, 1.7f, 0.5f}}, 0.2f)};
            break;
        case Hair::Bun: parts = {cap, Ellipsoid(0.55f, c, {1, 1, 0.9f}, {0, 3.75f, 0.5f})}; break;
        case Hair::Spiky:
            parts = {cap};
            // Five tufts fan out from the middle: i = -2 stands at x -1.1, y 3.45 - 0.24 = 3.21
            // and tilts 28 degrees, i = 0 is upright at 3.45, and i = 2 mirrors the first.
            for (int i = -2; i <= 2; ++i)
                parts.push_back(mesh::Box({0.32f, 0.7f, 0.3f}, c, {{0.55f * float(i), 3.45f - 0.06f * float(i * i), 0.2f}, {0, 0, -14.0f * float(i)}}));
            break;
        case Hair::Pigtails:
            parts = {cap, Ellipsoid(0.45f, c, {1, 1.3f, 0.8f}, {-1.75f, 2.3f, 0.45f}),
                     Ellipsoid(0.45f, c, {1, 1.3f, 0.8f}, {1.75f, 2.3f, 0.45f})};
            break;
        case Hair::Curly:
            for (int i = 0; i < 7; ++i) {
                // Seven balls on an arch from 0.08 to 0.92 of a half turn. The first sits near x
                // -1.40, y 2.60, and the fourth (i = 3, a quarter turn) at the crown near x 0, y
                // 3.35.
                const float a = 3.14159f * (0.08f + 0.84f * float(i) / 6.0f);
                parts.push_back(Ellipsoid(0.5f, c, {1, 1, 0.8f}, {-1.45f * std::cos(a), 2.35f + 1.0f * std::sin(a), 0.35f}, 10));
            }
            break;
    }
    return mesh::Join(std::move(parts));
}

Json HatMesh(const HeadLook& look) {
    const Rgba& c = look.hatColour;
    switch (look.hat) {
        case Hat::None: return {};
        case Hat::Chef:
            return mesh::Join({mesh::Cylinder(1.15f, 0.9f, WHITE, {{0, 3.35f, 0.4f}}, 18, 0.05f),
                               Ellipsoid(0.8f, WHITE, {1, 0.8f, 0.8f}, {-0.6f, 4.15f, 0.4f}),
                               Ellipsoid(0.8f, WHITE, {1, 0.8f, 0.8f}, {0.6f, 4.15f, 0.4f}),
                               Ellipsoid(0.85f, WHITE, {1, 0.85f, 0.8f}, {0, 4.35f, 0.4f})});
        case Hat::Cap:
            // The peak is 0.9 deep around z -0.45, so its edge comes out near -0.9, well past the
            // front of the skin at 0.38 - 0.56 = -0.18; forward is -z.
            return mesh::Join({Ellipsoid(1, c, {1.6f, 0.95f, 0.7f}, {0, 2.95f, 0.4f}, 16),
                               mesh::Box({1.6f, 0.12f, 0.9f}, c.Scaled(0.8f), {{0, 2.75f, -0.45f}, {-8, 0, 0}}, 0.05f),
                               mesh::Sphere(0.14f, c.Scaled(0.8f), {{0, 3.9f, 0.4f}}, 8, 4)});
        case Hat::Beanie:
            return mesh::Join({Ellipsoid(1, c, {1.62f, 1.15f, 0.7f}, {0, 2.95f, 0.4f}, 16),
                               mesh::Box({3.3f, 0.4f, 0.9f}, c.Scaled(0.8f), {{0, 2.55f, 0.35f}}, 0.15f),
                               Ellipsoid(0.35f, WHITE, {1, 1, 1}, {0, 4.15f, 0.4f}, 10)});
        case Hat::Bow:
            return mesh::Join({Ellipsoid(0.42f, c, {1.2f, 0.8f, 0.5f}, {0.85f, 3.55f, 0.1f}),
                               Ellipsoid(0.42f, c, {1.2f, 0.8f, 0.5f}, {1.75f, 3.55f, 0.1f}),
                               mesh::Sphere(0.2f, c.Scaled(0.8f), {{1.3f, 3.55f, 0.0f}}, 8, 4)});
    }
    return {};
}

// A piece that the animation moves has to be an object of its own, under a name that FaceCurves
// lists; shapes that stay still relative to each other are joined into one mesh.
void BuildFace(SceneFile& f, int face, const HeadLook& look) {
    const Rgba skinShade = look.skin.Scaled(0.88f);
    Part(f, face, "Skin", {0, 0, 0},
         mesh::Join({Ellipsoid(1, look.skin, {1.58f, 1.92f, 0.56f}, {0, 1.3f, 0.38f}, 18),
                     Ellipsoid(0.32f, skinShade, {0.8f, 1.2f, 0.5f}, {-1.55f, 1.4f, 0.42f}, 10),
                     Ellipsoid(0.32f, skinShade, {0.8f, 1.2f, 0.5f}, {1.55f, 1.4f, 0.42f}, 10),
                     Ellipsoid(0.24f, skinShade, {1, 0.9f, 0.9f}, {0, 1.15f, -0.2f}, 10)}));
    if (look.hairStyle != Hair::None) Part(f, face, "Hair", {0, 0, 0}, HairMesh(look));
    if (look.hat != Hat::None) Part(f, face, "Hat", {0, 0, 0}, HatMesh(look));
    // Takes the hair's colour even when hairStyle is None, so a bald look still needs its hair
    // colour set.
    if (look.beard)
        Part(f, face, "Beard", {0, 0, 0},
             mesh::Join({Ellipsoid(1, look.hair, {1.45f, 0.75f, 0.5f}, {0, -0.35f, 0.25f}, 14),
                         Ellipsoid(0.5f, look.hair, {1, 1, 0.6f}, {-1.2f, 0.45f, 0.3f}, 10),
                         Ellipsoid(0.5f, look.hair, {1, 1, 0.6f}, {1.2f, 0.45f, 0.3f}, 10)}));
    if (look.mustache)
        Part(f, face, "Mustache", {0, 0, 0},
             mesh::Join({Ellipsoid(0.28f, look.hair, {1.5f, 0.6f, 0.5f}, {-0.35f, 0.72f, -0.32f}, 10),
                         Ellipsoid(0.28f, look.hair, {1.5f, 0.6f, 0.5f}, {0.35f, 0.72f, -0.32f}, 10)}));
    // -1 builds the left side, at negative x, and 1 the right. The brow's angle flips with side as
    // well, giving +6 on the left and -6 on the right, the values that FaceCurves writes for a
    // resting pose.
    for (const float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        const int eye = Part(f, face, left ? "EyeL" : "EyeR", Mirror(EYE, side), Ellipsoid(0.36f, WHITE, {1, 1.2f, 0.45f}));
        Part(f, eye, "Pupil", PUPIL,
             mesh::Join({Ellipsoid(0.17f, INK, {1, 1.1f, 0.5f}), mesh::Sphere(0.05f, WHITE, {{0.06f, 0.07f, -0.07f}}, 6, 4)}));
        Part(f, face, left ? "BrowL" : "BrowR", Mirror(BROW, side), mesh::Box({0.66f, 0.15f, 0.12f}, look.hair.Scaled(0.85f), {}, 0.05f),
             {0, 0, -side * BROW_TILT});
        Part(f, face, left ? "CheekL" : "CheekR", Mirror(CHEEK, side), Ellipsoid(0.3f, H("#ff8f8f"), {1, 0.62f, 0.3f}, {0, 0, 0}, 10));
    }
    // The lens centres repeat EYE's 0.6 and 1.75 as plain numbers, so moving EYE means changing
    // them too.
    if (look.glasses)
        Part(f, face, "Glasses", {0, 0, 0},
             mesh::Join({mesh::Torus(0.44f, 0.06f, INK, {{-0.6f, 1.75f, -0.3f}, {90, 0, 0}}, 18, 5),
                         mesh::Torus(0.44f, 0.06f, INK, {{0.6f, 1.75f, -0.3f}, {90, 0, 0}}, 18, 5),
                         mesh::Box({0.32f, 0.07f, 0.07f}, INK, {{0, 1.85f, -0.32f}})}));
    // Each ellipsoid comes a little further forward than the one around it: about 0.193 for the
    // lips, 0.200 for the dark inside and 0.208 for the tongue. That keeps the inner colours in
    // view; the teeth stand out where the inside curves back near its top edge.
    Part(f, face, "Mouth", MOUTH,
         mesh::Join({Ellipsoid(0.55f, H("#b3242a"), {1.4f, 0.85f, 0.35f}),
                     Ellipsoid(0.5f, H("#3a0f12"), {1.25f, 0.72f, 0.32f}, {0, 0, -0.04f}),
                     Ellipsoid(0.32f, H("#ff7a8a"), {1.3f, 0.5f, 0.4f}, {0, -0.2f, -0.08f}, 10),
                     mesh::Box({0.74f, 0.14f, 0.06f}, WHITE, {{0, 0.27f, -0.16f}}, 0.03f)}));
    // Built at HIDDEN scale instead of being left out, since the frown's scale curve needs an
    // object to act on. It sits 0.06 in front of the mouth's centre.
    const int frown = f.Add({.name = "Frown", .parent = face, .position = MOUTH + Vec3(0, 0.1f, -0.06f), .scale = Vec3(HIDDEN)});
    Model(f, frown, mesh::Join({mesh::Capsule(0.07f, 0.55f, INK, {{-0.22f, -0.05f, 0}, {0, 0, 65}}, 6),
                                mesh::Capsule(0.07f, 0.55f, INK, {{0.22f, -0.05f, 0}, {0, 0, -65}}, 6)}));
}

// ---- head animation ---------------------------------------------------------------------------

Json Key(float time, Vec3 value) { return {{"time", Round(time)}, {"value", ToJson(value)}}; }

struct Curve {
    // Object names from the head downwards, as BuildHeadModel and BuildFace give them.
    const char* path;
    const char* property;
    Vec3 (*value)(const Pose&);
};

// The values are what the property becomes, not offsets from the built model, so the eye and brow
// positions add their resting constants again. The face's lift is divided by HEAD_SCALE because
// Face's position is counted in the head's scaled units.
const std::vector<Curve>& FaceCurves() {
    static const std::vector<Curve> curves = {
        {"Face", "position", [](const Pose& p) { return Vec3(0, p.faceLift, 0) / HEAD_SCALE; }},
        {"Face", "scale", [](const Pose& p) { return FaceScale(p.faceSquash); }},
        {"Face/Turn/EyeL", "scale", [](const Pose& p) { return Vec3(1, p.eyeOpen, 1); }},
        {"Face/Turn/EyeR", "scale", [](const Pose& p) { return Vec3(1, p.eyeOpen, 1); }},
        {"Face/Turn/EyeL/Pupil", "position", [](const Pose& p) { return PUPIL + p.look; }},
        {"Face/Turn/EyeR/Pupil", "position", [](const Pose& p) { return PUPIL + p.look; }},
        {"Face/Turn/BrowL", "position", [](const Pose& p) { return Mirror(BROW, -1) + Vec3(0, p.browLift, 0); }},
        {"Face/Turn/BrowR", "position", [](const Pose& p) { return BROW + Vec3(0, p.browLift, 0); }},
        {"Face/Turn/BrowL", "rotation", [](const Pose& p) { return Vec3(0, 0, p.browTilt); }},
        {"Face/Turn/BrowR", "rotation", [](const Pose& p) { return Vec3(0, 0, -p.browTilt); }},
        {"Face/Turn/Mouth", "scale", [](const Pose& p) { return p.mouth; }},
        {"Face/Turn/Frown", "scale", [](const Pose& p) { return Vec3(std::max(p.frown, HIDDEN)); }},
        {"Face/Turn/CheekL", "scale", [](const Pose& p) { return Vec3(p.cheeks); }},
        {"Face/Turn/CheekR", "scale", [](const Pose& p) { return Vec3(p.cheeks); }},
    };
    return curves;
}

/// A state whose clip sets every moving part of the face from poses at given times.
Json PoseState(const char* name, float length, bool loop, const std::vector<std::pair<float, Pose>>& keys, Json transitions) {
    Json curves = Json::array();
    for (const Curve& c : FaceCurves()) {
        Json k = Json::array();
        for (const auto& [time, pose] : keys) k.push_back(Key(time, c.value(pose)));
        curves.push_back({{"path", c.path}, {"property", c.property}, {"keys", k}});
    }
    return {{"name", name},
            {"clip", {{"length", Round(length)}, {"loop", loop}, {"curves", curves}}},
            {"transitions", std::move(transitions)}};
}

Json When(const char* to, const char* parameter, bool value, float blend, float exitTime = -1) {
    Json t = {{"to", to}, {"conditions", {{{"parameter", parameter}, {"value", value}}}}, {"duration", Round(blend)}};
    if (exitTime >= 0) t["exitTime"] = Round(exitTime);
    return t;
}

}  // namespace

const std::vector<HeadLook>& HeadLooks() {
    // Rows are positional: the flags at the end can be given only after a hat colour, hat or no
    // hat, and a row that ends early leaves them at their defaults. Reordering HeadLook's fields
    // changes what these rows mean, and two swapped bools would still compile.
    static const std::vector<HeadLook> looks = {
        {"Chef Marco", true, H("#f2c29b"), H("#5a3a22"), Hair::Short, Hat::Chef, WHITE, false, true},
        {"Lily", false, H("#ffd7b5"), H("#f2b23a"), Hair::Pigtails, Hat::Bow, H("#ff6fa8")},
        {"Big Tony", true, H("#d9a07a"), H("#3a2a20"), Hair::None, Hat::None, WHITE, false, false, true},
        {"Aiko", false, H("#f8d9bf"), H("#22202a"), Hair::Bun, Hat::None, WHITE},
        {"Raj", true, H("#b97a52"), H("#1e1a1a"), Hair::Short, Hat::Cap, H("#ff8a1f"), false, true},
        {"Grandma Rosa", false, H("#efc6a6"), H("#e8e4e0"), Hair::Curly, Hat::None, WHITE, true},
        {"Kofi", true, H("#7a4a2c"), H("#15110f"), Hair::Short, Hat::Beanie, H("#3cb054")},
        {"Mia", false, H("#ffe0c8"), H("#c8452a"), Hair::Long, Hat::None, WHITE},
        {"Hank", true, H("#f0b896"), H("#c8642a"), Hair::Short, Hat::Cap, H("#3a7bd5"), false, false, true},
        {"Sofia", false, H("#d9a27f"), H("#6a3a1e"), Hair::Long, Hat::None, WHITE, true},
        {"Professor Pip", true, H("#f3cba8"), H("#f0f0f0"), Hair::None, Hat::None, WHITE, true, true},
        {"Zoe", false, H("#ffd0b0"), H("#ff7fb0"), Hair::Bun, Hat::Bow, H("#7a5cff")},
        {"Bruno", true, H("#e5b48f"), H("#4a2c18"), Hair::Spiky, Hat::None, WHITE},
        {"Nia", false, H("#8a5638"), H("#1a1210"), Hair::Curly, Hat::Bow, H("#ffd23f")},
        {"Chef Louis", true, H("#f4cda9"), H("#9a6a3a"), Hair::Short, Hat::Chef, WHITE, true},
        {"Ella", false, H("#f1c6a3"), H("#7a4a22"), Hair::Pigtails, Hat::None, WHITE},
        {"Omar", true, H("#a8714c"), H("#1a1412"), Hair::Short, Hat::Beanie, H("#e8322a"), false, false, true},
        {"Greta", false, H("#ffdcc2"), H("#f4d070"), Hair::Long, Hat::Chef, WHITE},
        {"Sam", true, H("#e8b08a"), H("#3a6ad8"), Hair::Spiky, Hat::None, WHITE, true},
        {"Queen Bea", false, H("#f7cfae"), H("#8a4ad0"), Hair::Curly, Hat::Bow, H("#ffd23f"), true},
    };
    return looks;
}

// Two nested objects split the work: Face takes the animated lift and squash, and Turn holds the
// fixed HEAD_TURN angle, which no curve writes.
void BuildHeadModel(SceneFile& f, int head, const HeadLook& look) {
    const int face = f.Add({.name = "Face", .parent = head, .scale = FaceScale(1)});
    const int turn = f.Add({.name = "Turn", .parent = face, .rotation = {0, HEAD_TURN, 0}});
    BuildFace(f, turn, look);
}

// The poses are copied from one another, so the order of these lines counts: wide and chomp start
// from ready, jump from happy, and a change to ready reaches its copies only if it is made before
// them.
Json HeadController() {
    const Pose rest;
    Pose blink = rest;
    blink.eyeOpen = 0.1f;
    Pose lookUp = rest;
    lookUp.look = {0, 0.11f, 0};
    lookUp.browLift = 0.2f;
    lookUp.browTilt = 0;
    lookUp.mouth = {0.6f, 0.6f, 1};
    Pose ready = rest;
    ready.look = {0.1f, -0.06f, 0};
    ready.browLift = 0.08f;
    ready.mouth = {1, 1, 1};
    Pose wide = ready;
    wide.mouth = {1.05f, 0.9f, 1};
    Pose chomp = ready;
    // The mouth closes from full height to 0.12 and widens a little while the cheeks swell; the
    // Bite clip holds this from 0.08 to 0.15 seconds.
    chomp.mouth = {1.12f, 0.12f, 1};
    chomp.cheeks = 1.3f;
    Pose happy = rest;
    happy.eyeOpen = 0.35f;
    happy.browLift = 0.14f;
    happy.mouth = {1.2f, 0.75f, 1};
    happy.cheeks = 1.2f;
    Pose jump = happy;
    // Win runs from happy to this and back in 0.5 seconds, so the face hops 0.35 world units twice
    // a second.
    jump.faceLift = 0.35f;
    Pose sad = rest;
    sad.look = {0, -0.09f, 0};
    sad.browLift = -0.06f;
    sad.browTilt = -22;
    // Mouth and frown trade places through scale: the mouth shrinks almost to nothing, though not
    // to zero, as the frown grows to full size.
    sad.mouth = {0.01f, 0.01f, 1};
    sad.frown = 1;
    sad.faceLift = -0.25f;
    sad.faceSquash = 0.95f;

    // Idle, true by default, keeps the head at rest; set to false it leads to Ready, and from
    // there Bite starts the bite and, once false again, ends it. WatchUp returns to Idle or Ready
    // by the Idle flag. Win and Loss list no way out and are entered from any state. Looping clips
    // end on the pose they start with, so the repeat shows no jump.
    return {
        {"parameters",
         {{{"name", "Idle"}, {"type", "bool"}, {"default", true}},
          {{"name", "Bite"}, {"type", "bool"}},
          {{"name", "Win"}, {"type", "bool"}},
          {{"name", "Loss"}, {"type", "bool"}},
          {{"name", "WatchUp"}, {"type", "trigger"}}}},
        {"defaultState", "Idle"},
        {"states",
         {PoseState("Idle", 3.2f, true, {{0, rest}, {2.7f, rest}, {2.8f, blink}, {2.9f, rest}, {3.2f, rest}},
                    {When("Ready", "Idle", false, 0.15f)}),
          PoseState("WatchUp", 1.2f, false, {{0, rest}, {0.15f, lookUp}, {0.9f, lookUp}, {1.2f, rest}},
                    {When("Idle", "Idle", true, 0.1f, 1), When("Ready", "Idle", false, 0.15f, 1)}),
          PoseState("Ready", 1.0f, true, {{0, ready}, {0.5f, wide}, {1.0f, ready}}, {When("Bite", "Bite", true, 0.03f)}),
          PoseState("Bite", 0.3f, false, {{0, ready}, {0.08f, chomp}, {0.15f, chomp}, {0.3f, ready}},
                    {When("Ready", "Bite", false, 0.05f, 1)}),
          PoseState("Win", 0.5f, true, {{0, happy}, {0.25f, jump}, {0.5f, happy}}, Json::array()),
          PoseState("Loss", 0.6f, false, {{0, rest}, {0.5f, sad}, {0.6f, sad}}, Json::array())}},
        {"anyStateTransitions",
         {{{"to", "Win"}, {"conditions", {{{"parameter", "Win"}, {"value", true}}}}, {"duration", 0.1}},
          {{"to", "Loss"}, {"conditions", {{{"parameter", "Loss"}, {"value", true}}}}, {"duration", 0.1}},
          {{"to", "WatchUp"}, {"conditions", {{{"parameter", "WatchUp"}}}}, {"duration", 0.1}}}},
    };
}

// ---- the runner -------------------------------------------------------------------------------

void BuildRunnerModel(SceneFile& f, int body) {
    // The shapes are placed around the body's own origin, with the soles at -0.76 - 0.06 = -0.82.
    // Eyes, toes and hands point to +z, the opposite way from the heads above.
    const Rgba jacket = H("#fbfaf5"), trousers = H("#34508a"), skin = H("#f2c29b"), shoe = H("#3a2a24");
    // Feet rest 0.4 above the track at the top of each hop and touch it at the bottom.
    Part(f, body, "Legs", {0, 0, 0},
         mesh::Join({mesh::Capsule(0.12f, 0.55f, trousers, {{-0.15f, -0.55f, 0}}, 8),
                     mesh::Capsule(0.12f, 0.55f, trousers, {{0.15f, -0.55f, 0}}, 8),
                     mesh::Box({0.2f, 0.12f, 0.32f}, shoe, {{-0.15f, -0.76f, 0.06f}}, 0.05f),
                     mesh::Box({0.2f, 0.12f, 0.32f}, shoe, {{0.15f, -0.76f, 0.06f}}, 0.05f)}));
    Part(f, body, "Torso", {0, 0, 0},
         mesh::Join({mesh::Capsule(0.34f, 0.95f, jacket, {{0, -0.02f, 0}}, 12),
                     mesh::Sphere(0.045f, H("#d8342c"), {{0.1f, 0.1f, -0.32f}}, 6, 4),
                     mesh::Sphere(0.045f, H("#d8342c"), {{0.1f, -0.1f, -0.32f}}, 6, 4),
                     mesh::Box({0.5f, 0.1f, 0.5f}, H("#d8342c"), {{0, 0.38f, 0}}, 0.04f)}));
    Part(f, body, "Arms", {0, 0, 0},
         mesh::Join({mesh::Capsule(0.09f, 0.6f, jacket, {{-0.3f, 0.1f, 0.2f}, {62, 0, 20}}, 8),
                     mesh::Capsule(0.09f, 0.6f, jacket, {{0.3f, 0.1f, 0.2f}, {62, 0, -20}}, 8),
                     mesh::Sphere(0.1f, skin, {{-0.12f, 0.0f, 0.42f}}, 8, 5),
                     mesh::Sphere(0.1f, skin, {{0.12f, 0.0f, 0.42f}}, 8, 5)}));
    Part(f, body, "Head", {0, 0, 0},
         mesh::Join({mesh::Sphere(0.3f, skin, {{0, 0.68f, 0}}, 12, 8),
                     mesh::Sphere(0.04f, INK, {{-0.1f, 0.72f, 0.27f}}, 6, 4),
                     mesh::Sphere(0.04f, INK, {{0.1f, 0.72f, 0.27f}}, 6, 4),
                     mesh::Cylinder(0.24f, 0.28f, WHITE, {{0, 0.98f, 0}}, 12),
                     mesh::Sphere(0.3f, WHITE, {{0, 1.16f, 0}, {0, 0, 0}, {1, 0.75f, 1}}, 12, 6)}));
}

// Laid along +z by turning each shape 90 degrees about x. The rod runs from 0.25 to 6.75, centred
// at 0.25 + 6.5 / 2 = 3.5; the tip is centred at 6.8 and the handle at 0.3, so both overlap the
// rod's ends and leave no gap.
void BuildSkewerModel(SceneFile& f, int stick) {
    const float length = 6.5f;
    Part(f, stick, "Skewer", {0, 0, 0},
         mesh::Join({mesh::Cylinder(0.045f, length, H("#d9a86a"), {{0, 0, 0.25f + length / 2}, {90, 0, 0}}, 8),
                     mesh::Capsule(0.03f, 0.25f, H("#e8c28e"), {{0, 0, 0.25f + length + 0.05f}, {90, 0, 0}}, 6),
                     mesh::Cylinder(0.075f, 0.32f, H("#8a5a2e"), {{0, 0, 0.3f}, {90, 0, 0}}, 10, 0.02f)}));
}

}  // namespace scenegen
