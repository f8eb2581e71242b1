/*
 * Turns each ingredient kind into a colour and size record and a mesh description made of simple
 * solids. IngredientModel looks up the record, BaseModel picks a builder by the record's kind, and
 * the finished shape goes through mesh::Bitten. The builders keep no state; the one shared object
 * is the catalog, filled on first use. A new kind needs a catalog entry, a name in KindName and a
 * case in BaseModel, and the first two are found by the kind's number, so their order matters.
 */
#include "app/scenegen/Ingredients.h"

#include "app/scenegen/MeshShapes.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace scenegen {

namespace {

using mesh::Place;

Rgba H(const char* hex) { return Rgba::Hex(hex); }

/// Round shapes stand on the y axis; this lays them along the skewer (z).
constexpr Vec3 ALONG_SKEWER{90, 0, 0};

// Entries must stand in the order of the kinds' numbers, because Ingredient uses the number as an
// index and does not compare it with the entry's own kind.
std::vector<IngredientInfo> MakeCatalog() {
    const Rgba sparkle = H("#fff6d8");
    // The first three bursts repeat body, light and dark, the accent goes to index 3 and the
    // shared sparkle to index 4. CircleSausage reads its seed colour back from index 3, so
    // reordering the bursts would recolour that model too.
    auto make = [&](Kind k, const char* file, const char* name, float zPose, Vec3 volume, const char* body,
                    const char* light, const char* dark, const char* accent, const char* burnt) {
        const Rgba b = H(body), l = H(light), d = H(dark);
        return IngredientInfo{k, file, name, zPose, volume, {b, l, d, H(accent), sparkle}, H(burnt), b, l, d};
    };
    return {
        make(Kind::Cheese, "cheese", "CHEESE", 0.48f, {0.7f, 0.7f, 0.5f}, "#ffc928", "#fff08a", "#d99a0b", "#ffe45c", "#5a4020"),
        make(Kind::Tomato, "tomato", "TOMATO", 0.22f, {0.8f, 0.8f, 0.3f}, "#e8322a", "#ff8a78", "#a5160f", "#ffd23f", "#4a2418"),
        make(Kind::CircleSausage, "circle_sausage", "SAUSAGE", 0.18f, {0.7f, 0.7f, 0.26f}, "#c9776a", "#eba99d", "#5e2f1c", "#fbe2d8", "#3e2418"),
        make(Kind::Cucumber, "cucumber", "CUCUMBER", 0.16f, {0.7f, 0.7f, 0.24f}, "#3c9b3a", "#cdeb9c", "#1f5e22", "#e9f7c8", "#2c3318"),
        make(Kind::Onion, "onion", "ONION", 0.16f, {0.8f, 0.8f, 0.24f}, "#f3e9f7", "#ffffff", "#9d4fc4", "#d9a6ef", "#4a3a38"),
        make(Kind::Meat, "meat", "MEAT", 0.46f, {0.7f, 0.7f, 0.5f}, "#9a4f2c", "#c97a4e", "#5a2a14", "#e3a77c", "#2e1a10"),
        make(Kind::Cutlet, "cutlet", "CUTLET", 0.2f, {0.9f, 0.7f, 0.28f}, "#d9952f", "#f6c463", "#9c5a1a", "#ffe09a", "#3c2410"),
        make(Kind::Bacon, "bacon", "BACON", 0.34f, {0.8f, 0.7f, 0.42f}, "#ee7f86", "#fde6e0", "#b84a52", "#ffc2c2", "#4a2420"),
        make(Kind::Capsicum, "capsicum", "CAPSICUM", 0.18f, {0.7f, 0.7f, 0.26f}, "#2fae3e", "#8fe07a", "#16702a", "#e84a2a", "#263018"),
        make(Kind::Paneer, "paneer", "PANEER", 0.44f, {0.66f, 0.66f, 0.5f}, "#fffaf0", "#ffffff", "#e6d3a3", "#f6e7bf", "#5a4a34"),
        make(Kind::Pork, "pork", "PORK", 0.46f, {0.7f, 0.7f, 0.5f}, "#f3a9a3", "#ffd6d0", "#c76f69", "#fff0ea", "#4a2a26"),
        make(Kind::Potato, "potato", "POTATO", 0.46f, {0.7f, 0.7f, 0.5f}, "#dba645", "#f4d27c", "#9a6b22", "#fff0b8", "#3e2c14"),
        make(Kind::ShapeSausage, "shape_sausage", "HOT DOG", 0.28f, {0.95f, 0.6f, 0.34f}, "#b0432a", "#e07a52", "#6e2414", "#ffd0a0", "#2e1610"),
    };
}

// ---- models, one per kind ----------------------------------------------------------------------

Json CheeseModel(const IngredientInfo& s) {
    // The box's faces lie at 0.22 in y and z and at 0.23 in x. Each hole is a disc 0.01 thick
    // centred 0.005 beyond its face, so it avoids sharing a plane with the cheese. Resizing the
    // box means moving the holes.
    std::vector<Json> parts{mesh::Box({0.46f, 0.44f, 0.44f}, s.body, {}, 0.04f)};
    // Holes read as darker dents painted just proud of the faces.
    const Vec3 holes[] = {{-0.1f, 0.08f, -0.225f}, {0.12f, -0.1f, -0.225f}, {0.05f, 0.12f, 0.225f}, {-0.12f, -0.08f, 0.225f}};
    for (const Vec3& h : holes)
        parts.push_back(mesh::Cylinder(0.06f, 0.01f, s.dark, {h, ALONG_SKEWER}, 10));
    // The top holes need no turn, since a cylinder already stands on y.
    parts.push_back(mesh::Cylinder(0.07f, 0.01f, s.dark, {{0.08f, 0.225f, 0.05f}}, 10));
    parts.push_back(mesh::Cylinder(0.045f, 0.01f, s.dark, {{-0.11f, 0.225f, -0.1f}}, 10));
    // The quarter turn about z points the disc along x for the side face: 0.46 / 2 + 0.005 =
    // 0.235.
    parts.push_back(mesh::Cylinder(0.05f, 0.01f, s.dark, {{0.235f, 0.02f, -0.05f}, {0, 0, 90}}, 10));
    return mesh::Join(std::move(parts));
}

/// A round slice: rim, a lighter face on both sides, and seeds in a ring.
Json Slice(float radius, float thickness, const Rgba& rim, const Rgba& face, float faceRadius, const Rgba& seed,
           int seeds, float seedRing) {
    std::vector<Json> parts{mesh::Cylinder(radius, thickness, rim, {{0, 0, 0}, ALONG_SKEWER}, 18, 0.03f)};
    // One cylinder serves as both faces: being 0.02 thicker than the rim, it shows 0.01 on either
    // side.
    parts.push_back(mesh::Cylinder(faceRadius, thickness + 0.02f, face, {{0, 0, 0}, ALONG_SKEWER}, 18));
    for (int i = 0; i < seeds; ++i) {
        // The half step centres each seed in its share of the circle: with 6 seeds they fall at
        // 30, 90, 150 degrees and so on. With no seeds the loop is skipped, so the division by
        // zero is not reached.
        const float a = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / static_cast<float>(seeds);
        for (const float side : {-1.0f, 1.0f}) {
            // The face ends at thickness / 2 + 0.01, so the seed's centre lies 0.002 above it. For
            // the tomato that is 0.112 against 0.11.
            const Vec3 at{seedRing * std::cos(a), seedRing * std::sin(a), side * (thickness / 2 + 0.012f)};
            parts.push_back(mesh::Sphere(0.035f, seed, {at, {0, 0, 0}, {1, 1.5f, 0.5f}}, 6, 4));
        }
    }
    return mesh::Join(std::move(parts));
}

Json OnionModel(const IngredientInfo& s) {
    return mesh::Join({
        mesh::Torus(0.36f, 0.065f, s.dark, {{0, 0, 0}, ALONG_SKEWER}, 20, 6),
        mesh::Torus(0.26f, 0.06f, s.body, {{0, 0, 0}, ALONG_SKEWER}, 18, 6),
        mesh::Torus(0.15f, 0.055f, s.light, {{0, 0, 0}, ALONG_SKEWER}, 14, 6),
    });
}

// The lumps show only where they break through the tilted box. The dark one, for instance, reaches
// down to -0.13 - 0.14 = -0.27, while the untilted box ends at -0.2.
Json MeatModel(const IngredientInfo& s) {
    return mesh::Join({
        mesh::Box({0.44f, 0.4f, 0.42f}, s.body, {{0, 0, 0}, {6, 12, -8}}, 0.06f),
        mesh::Sphere(0.16f, s.light, {{0.12f, 0.14f, -0.1f}, {0, 0, 0}, {1, 0.7f, 1}}, 6, 4),
        mesh::Sphere(0.14f, s.dark, {{-0.14f, -0.13f, 0.1f}}, 6, 4),
        mesh::Sphere(0.12f, s.light, {{-0.1f, 0.16f, 0.13f}}, 6, 4),
    });
}

// A sphere squashed to a half thickness of 0.5 * 0.18 = 0.09. The crumbs sit at 0.075 because the
// surface curves down to about that height away from the middle, which leaves them partly sunk on
// both sides.
Json CutletModel(const IngredientInfo& s) {
    std::vector<Json> parts{mesh::Sphere(0.5f, s.body, {{0, 0, 0}, {0, 0, 0}, {0.85f, 0.62f, 0.18f}}, 14, 6)};
    const Vec2 crumbs[] = {{-0.22f, 0.1f}, {0.05f, 0.18f}, {0.25f, -0.02f}, {-0.05f, -0.16f}, {0.18f, 0.15f}, {-0.26f, -0.1f}};
    for (const Vec2& c : crumbs)
        for (const float side : {-1.0f, 1.0f})
            parts.push_back(mesh::Sphere(0.04f, s.dark, {{c.x, c.y, side * 0.075f}}, 5, 3));
    return mesh::Join(std::move(parts));
}

Json BaconModel(const IngredientInfo& s) {
    // An accordion fold: three slabs the skewer passes through, joined at alternate edges.
    std::vector<Json> parts;
    const float zs[] = {-0.12f, 0.0f, 0.12f};
    for (int i = 0; i < 3; ++i) {
        // The middle slab leans the other way so that neighbouring edges meet. At the top, 0.23 *
        // sin(12°) is about 0.048, which brings the first slab's edge to z -0.072 and the middle
        // one's to -0.048.
        const float tilt = i == 1 ? -12.0f : 12.0f;
        parts.push_back(mesh::Box({0.66f, 0.46f, 0.045f}, s.body, {{0, 0, zs[i]}, {tilt, 0, 0}}, 0.015f));
        parts.push_back(mesh::Box({0.67f, 0.07f, 0.05f}, s.light, {{0, 0.08f, zs[i]}, {tilt, 0, 0}}));
        parts.push_back(mesh::Box({0.67f, 0.05f, 0.05f}, s.light, {{0, -0.12f, zs[i]}, {tilt, 0, 0}}));
    }
    // The rounded folds lie midway between the meeting edges, at z -0.06 on top and 0.06 below.
    // They depend on the slabs' tilt, height and spacing, so change these together.
    parts.push_back(mesh::Capsule(0.06f, 0.66f, s.body, {{0, 0.23f, -0.06f}, {0, 0, 90}}, 8));
    parts.push_back(mesh::Capsule(0.06f, 0.66f, s.body, {{0, -0.23f, 0.06f}, {0, 0, 90}}, 8));
    return mesh::Join(std::move(parts));
}

Json CapsicumModel(const IngredientInfo& s) {
    const float outer = 0.5f, wall = 0.1f, depth = 0.16f;
    // Centres the walls so that their outer faces land on outer / 2: 0.2 + 0.05 = 0.25. The
    // opening left for the skewer is 0.3 wide.
    const float mid = (outer - wall) / 2;
    return mesh::Join({
        mesh::Box({outer, wall, depth}, s.body, {{0, mid, 0}}, 0.03f),
        mesh::Box({outer, wall, depth}, s.body, {{0, -mid, 0}}, 0.03f),
        mesh::Box({wall, outer, depth}, s.body, {{mid, 0, 0}}, 0.03f),
        mesh::Box({wall, outer, depth}, s.body, {{-mid, 0, 0}}, 0.03f),
        // The glossy highlight along the top edge.
        mesh::Box({outer * 0.7f, 0.03f, depth + 0.01f}, s.light, {{0, mid + 0.04f, 0}}),
    });
}

// The cube's top is at 0.21, and the stripes span 0.206 to 0.218, so they are rooted in it and
// still stand out.
Json PaneerModel(const IngredientInfo& s) {
    return mesh::Join({
        mesh::Box({0.42f, 0.42f, 0.42f}, s.body, {}, 0.05f),
        // Toasted stripes on top, the only colour of the clean cube.
        mesh::Box({0.34f, 0.012f, 0.05f}, s.dark, {{0, 0.212f, -0.09f}}),
        mesh::Box({0.34f, 0.012f, 0.05f}, s.dark, {{0, 0.212f, 0.09f}}),
    });
}

// The body's depth, 2 * 0.25 * 0.92 = 0.46, equals the catalog's zPose for pork; scaling one calls
// for the other.
Json PorkModel(const IngredientInfo& s) {
    return mesh::Join({
        mesh::Sphere(0.25f, s.body, {{0, -0.02f, 0}, {0, 0, 0}, {1.08f, 0.9f, 0.92f}}, 10, 6),
        mesh::Sphere(0.2f, s.light, {{0.04f, 0.12f, 0}, {0, 0, 0}, {1.0f, 0.45f, 0.9f}}, 8, 4),
    });
}

// The dark eyes are centred 0.23 to 0.24 from the middle, close to the body's radii of 0.225 to
// 0.2625, so they poke out of the skin.
Json PotatoModel(const IngredientInfo& s) {
    return mesh::Join({
        mesh::Sphere(0.25f, s.body, {{0, 0, 0}, {8, 20, 0}, {1.05f, 0.9f, 0.95f}}, 7, 5),
        mesh::Sphere(0.035f, s.dark, {{0.12f, 0.14f, -0.14f}}, 5, 3),
        mesh::Sphere(0.03f, s.dark, {{-0.16f, 0.05f, -0.16f}}, 5, 3),
        mesh::Sphere(0.03f, s.dark, {{0.05f, -0.12f, 0.2f}}, 5, 3),
    });
}

// The end pieces mirror each other: opposite angles of 62 degrees at equal offsets turn both outer
// ends upwards.
Json ShapeSausageModel(const IngredientInfo& s) {
    // A curved sausage lying across the skewer, pierced in its middle.
    return mesh::Join({
        mesh::Capsule(0.14f, 0.42f, s.body, {{0, 0.02f, 0}, {0, 0, 90}}, 10),
        mesh::Capsule(0.13f, 0.36f, s.body, {{-0.26f, 0.09f, 0}, {0, 0, 62}}, 10),
        mesh::Capsule(0.13f, 0.36f, s.body, {{0.26f, 0.09f, 0}, {0, 0, -62}}, 10),
        mesh::Capsule(0.05f, 0.3f, s.light, {{0, 0.13f, -0.06f}, {0, 0, 90}}, 6),
    });
}

Json BaseModel(const IngredientInfo& s) {
    switch (s.kind) {
        case Kind::Cheese: return CheeseModel(s);
        case Kind::Tomato: return Slice(0.4f, 0.2f, s.body, s.light, 0.32f, H("#ffe07a"), 6, 0.17f);
        // The sausage swaps the roles used for the tomato: dark makes the skin and body the cut
        // face.
        case Kind::CircleSausage: return Slice(0.31f, 0.16f, s.dark, s.body, 0.27f, s.bursts[3], 5, 0.14f);
        case Kind::Cucumber: return Slice(0.32f, 0.14f, s.dark, s.light, 0.27f, H("#f4fbe6"), 6, 0.12f);
        case Kind::Onion: return OnionModel(s);
        case Kind::Meat: return MeatModel(s);
        case Kind::Cutlet: return CutletModel(s);
        case Kind::Bacon: return BaconModel(s);
        case Kind::Capsicum: return CapsicumModel(s);
        case Kind::Paneer: return PaneerModel(s);
        case Kind::Pork: return PorkModel(s);
        case Kind::Potato: return PotatoModel(s);
        case Kind::ShapeSausage: return ShapeSausageModel(s);
    }
    // Reached only when a kind has a catalog entry but no case above; it then shows as a plain
    // cube in its body colour.
    return mesh::Box(Vec3(0.4f), s.body);
}

}  // namespace

// The local static is built once, on the first call, even with several threads, so references into
// it stay valid while the program runs.
const std::vector<IngredientInfo>& IngredientCatalog() {
    static const std::vector<IngredientInfo> catalog = MakeCatalog();
    return catalog;
}

const IngredientInfo& Ingredient(Kind kind) {
    const auto& catalog = IngredientCatalog();
    // A negative number becomes a huge unsigned one, so the single comparison below rejects both
    // ends of the range.
    const auto index = static_cast<size_t>(kind);
    if (index >= catalog.size()) throw std::out_of_range("no ingredient kind " + std::to_string(index));
    return catalog[index];
}

const char* KindName(Kind kind) {
    // A second table in number order, separate from the catalog. Too many names fail to compile,
    // but too few would leave null pointers at the end.
    static const char* const names[KIND_COUNT] = {"Cheese", "Tomato", "CircleSausage", "Cucumber", "Onion",
                                                  "Meat", "Cutlet", "Bacon", "Capsicum",
                                                  "Paneer", "Pork", "Potato", "ShapeSausage"};
    const auto index = static_cast<size_t>(kind);
    // Unlike Ingredient, an unknown number gives "?" here and does not throw.
    return index < KIND_COUNT ? names[index] : "?";
}

// Builds the description anew on every call, and throws std::out_of_range through Ingredient for a
// number outside the catalog. The whole shape, even with 0 bites, passes through mesh::Bitten
// after its parts are joined.
Json IngredientModel(Kind kind, int bites) {
    return mesh::Bitten(BaseModel(Ingredient(kind)), bites, BITE_DIRECTION);
}

}  // namespace scenegen
