/*
 * Builds the kitchen scenery out of simple solids and names the file that each mesh goes to. A
 * KitchenLook supplies the pattern and colours, the mesh functions turn it into joined JSON
 * meshes, and the path functions turn the same look and flags into file names. MeshFiles brings
 * the two sides together as pairs of path and mesh, so a path function and its mesh function have
 * to change together. Hazard stripes and props follow fixed lists instead of the looks.
 */
#include "app/scenegen/Kitchen.h"

#include "app/scenegen/LevelDesign.h"
#include "app/scenegen/MeshShapes.h"
#include "app/scenegen/Prefabs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace scenegen::kitchen {

namespace {

using mesh::Place;

Rgba H(const char* hex) { return Rgba::Hex(hex); }
const Rgba WHITE = Rgba::Hex("#fffaf2");

/// One slab of the floor: a tone of the look, a little inside its cell so the bed shows between.
Json Slab(const KitchenLook& look, bool light, Vec3 size, Vec3 at, float joint) {
    // Only x and z of `size` and `at` are used. The slab is sunk by half its thickness, so its top
    // lies at y 0, and taking `joint` off the full size leaves a gap of exactly that width between
    // neighbours.
    return mesh::Box({size.x - joint, FLOOR_THICKNESS, size.z - joint}, light ? look.floorLight : look.floorDark,
                     {{at.x, -FLOOR_THICKNESS / 2, at.z}});
}

// Lays a grid of slabs in two tones over a bed, centred on the origin in x and z. `shifted` swaps
// the tones, giving the second variant of the same tile. The bed's top stays a little more than
// 0.03 below y 0, so it shows in the joints without meeting the slabs' top faces.
Json FloorTileMesh(const KitchenLook& look, bool shifted) {
    std::vector<Json> parts;
    const float width = 2 * TRACK_HALF_WIDTH;
    // Cells across x and along z, with the joint left between them.
    struct Layout {
        int across, along;
        float joint;
    };
    // The lambda lets `layout` be const. The return after the switch serves a pattern value that
    // matches no case and gives one undivided cell.
    const Layout layout = [&]() -> Layout {
        switch (look.pattern) {
            case FloorPattern::Boards: return {static_cast<int>(width), 1, 0.03f};
            case FloorPattern::Planks: return {1, 8, 0.04f};
            case FloorPattern::Checks: return {static_cast<int>(width), static_cast<int>(TILE), 0.05f};
            case FloorPattern::Slabs: return {2, 2, 0.08f};
        }
        return {1, 1, 0};
    }();
    // Cells are sized from the count, not the other way round, so they fill the tile exactly even
    // when the cast to int dropped a fraction.
    const Vec3 cell{width / float(layout.across), 0, TILE / float(layout.along)};
    for (int a = 0; a < layout.across; ++a)
        for (int l = 0; l < layout.along; ++l) {
            // Unshifted, cell (0, 0) is light, and (1, 0) and (0, 1) are dark; `shifted` turns
            // each of them round.
            const bool light = ((a + l) % 2 == 0) != shifted;
            const Vec3 at{-TRACK_HALF_WIDTH + cell.x * (float(a) + 0.5f), 0, -TILE / 2 + cell.z * (float(l) + 0.5f)};
            parts.push_back(Slab(look, light, cell, at, layout.joint));
        }
    // A dark bed under the floor shows through the joints.
    parts.push_back(mesh::Box({width, FLOOR_THICKNESS * 0.9f, TILE}, look.floorBed, {{0, -FLOOR_THICKNESS / 2 - 0.03f, 0}}));
    return mesh::Join(std::move(parts));
}

// A unit cube in one tone, so its final size has to come from the scale it is placed with.
Json FloorPieceMesh(const KitchenLook& look, bool shifted) { return mesh::Box({1, 1, 1}, shifted ? look.floorDark : look.floorLight); }

Json GrillTileMesh() {
    std::vector<Json> parts{mesh::Box({2 * TRACK_HALF_WIDTH, FLOOR_THICKNESS, TILE}, H("#3a3036"), {{0, -FLOOR_THICKNESS / 2, 0}})};
    // Embers glow between the bars.
    parts.push_back(mesh::Box({2 * TRACK_HALF_WIDTH - 0.4f, 0.02f, TILE - 0.4f}, H("#ff7a2a"), {{0, 0.005f, 0}}));
    // Eight bars, 0.5 apart and starting 0.25 in, cover 4 units of z. The count is fixed, so it
    // has to be changed along with TILE. The bars span y 0.01 to 0.09 and stand above the embers,
    // whose top is at 0.015.
    for (int i = 0; i < 8; ++i) {
        const float z = -TILE / 2 + 0.25f + 0.5f * float(i);
        parts.push_back(mesh::Box({2 * TRACK_HALF_WIDTH - 0.1f, 0.08f, 0.14f}, H("#9aa3ad"), {{0, 0.05f, z}}));
    }
    return mesh::Join(std::move(parts));
}

Json CounterMesh(const KitchenLook& look) {
    // The body hangs down 2.3 from COUNTER_TOP, and -x is the side towards the track. The worktop
    // is 0.12 deeper and moved by -0.04, so it overhangs 0.10 at the front and 0.02 at the back.
    const float d = COUNTER_DEPTH, h = 2.3f;
    std::vector<Json> parts{mesh::Box({d, h, SEGMENT}, look.counter, {{0, COUNTER_TOP - h / 2, 0}}),
                            mesh::Box({d + 0.12f, 0.14f, SEGMENT}, WHITE, {{-0.04f, COUNTER_TOP + 0.05f, 0}}),
                            mesh::Box({0.04f, 0.16f, SEGMENT}, look.counterEdge, {{-d / 2 - 0.01f, COUNTER_TOP - 0.3f, 0}})};
    // Tile joints on the side that faces the track mark the speed.
    for (int i = 0; i < static_cast<int>(SEGMENT); ++i)
        parts.push_back(mesh::Box({0.03f, h - 0.3f, 0.06f}, look.counterJoints, {{-d / 2 - 0.005f, COUNTER_TOP - h / 2 - 0.15f, -SEGMENT / 2 + 0.5f + float(i)}}));
    // The joints run from the counter's foot up to 0.3 below COUNTER_TOP, where they end behind
    // the edge strip: the strip stands out 0.03, the joints 0.02.
    return mesh::Join(std::move(parts));
}

Json BacksplashMesh(const KitchenLook& look) {
    // The origin is the middle of the wall, which spans y -4 to 4. The lines at -3, -1, 1 and 3
    // are 0.02 thicker than the wall, so they stand out 0.01 instead of lying in its face.
    std::vector<Json> parts{mesh::Box({0.4f, 8, SEGMENT}, look.wall, {{0, 0, 0}})};
    for (int i = 0; i < 4; ++i)
        parts.push_back(mesh::Box({0.42f, 0.06f, SEGMENT}, look.wallLines, {{0, -3 + 2.0f * float(i), 0}}));
    // Moved by -0.1, the shelf is flush with the wall's back and sticks out 0.2 at the front, on
    // the -x side.
    parts.push_back(mesh::Box({0.6f, 0.2f, SEGMENT}, look.shelf, {{-0.1f, 1.8f, 0}}));
    return mesh::Join(std::move(parts));
}

// The order of this list sets the file numbers: the first entry becomes prop_1, so inserting one
// in the middle renumbers those after it. The props are built up from about y 0, so they can be
// stood on a surface by position alone.
std::vector<Json> PropMeshes() {
    const Rgba steel = H("#b9c2cc");
    return {
            // Stacked plates.
            mesh::Join({mesh::Cylinder(0.45f, 0.07f, WHITE, {{0, 0.04f, 0}}, 16), mesh::Cylinder(0.45f, 0.07f, H("#e8eef5"), {{0, 0.12f, 0}}, 16),
                        mesh::Cylinder(0.45f, 0.07f, WHITE, {{0, 0.2f, 0}}, 16), mesh::Torus(0.42f, 0.03f, H("#4a8fd8"), {{0, 0.24f, 0}}, 16, 4)}),
            // A bottle of oil.
            mesh::Join({mesh::Cylinder(0.17f, 0.6f, H("#e6c34a"), {{0, 0.3f, 0}}, 10), mesh::Cylinder(0.07f, 0.25f, H("#e6c34a"), {{0, 0.72f, 0}}, 8),
                        mesh::Cylinder(0.08f, 0.08f, H("#d8342c"), {{0, 0.87f, 0}}, 8)}),
            // A jar of honey.
            mesh::Join({mesh::Cylinder(0.24f, 0.42f, H("#f2a93a"), {{0, 0.21f, 0}}, 12, 0.04f), mesh::Cylinder(0.26f, 0.1f, H("#c8642a"), {{0, 0.46f, 0}}, 12)}),
            // A pot with a red lid.
            mesh::Join({mesh::Cylinder(0.45f, 0.5f, steel, {{0, 0.25f, 0}}, 16), mesh::Cylinder(0.47f, 0.06f, H("#e8503a"), {{0, 0.53f, 0}}, 16),
                        mesh::Sphere(0.08f, H("#3a3036"), {{0, 0.6f, 0}}, 8, 4), mesh::Box({1.15f, 0.08f, 0.14f}, H("#3a3036"), {{0, 0.4f, 0}})}),
            // A mug.
            mesh::Join({mesh::Cylinder(0.18f, 0.34f, H("#3cb0e8"), {{0, 0.17f, 0}}, 12), mesh::Torus(0.1f, 0.035f, H("#3cb0e8"), {{0.2f, 0.18f, 0}, {90, 0, 0}}, 10, 4)}),
            // A bowl of oranges and apples.
            mesh::Join({mesh::Sphere(0.45f, WHITE, {{0, 0.15f, 0}, {0, 0, 0}, {1, 0.45f, 1}}, 14, 6), mesh::Sphere(0.17f, H("#ff9a1a"), {{-0.15f, 0.35f, 0.05f}}, 10, 6),
                        mesh::Sphere(0.16f, H("#e8322a"), {{0.17f, 0.34f, -0.06f}}, 10, 6), mesh::Sphere(0.15f, H("#ff9a1a"), {{0.02f, 0.36f, 0.2f}}, 10, 6)}),
            // Salt and pepper.
            mesh::Join({mesh::Cylinder(0.09f, 0.3f, WHITE, {{-0.13f, 0.15f, 0}}, 8), mesh::Sphere(0.09f, steel, {{-0.13f, 0.31f, 0}}, 8, 4),
                        mesh::Cylinder(0.09f, 0.3f, H("#4a3a34"), {{0.13f, 0.15f, 0}}, 8), mesh::Sphere(0.09f, steel, {{0.13f, 0.31f, 0}}, 8, 4)}),
            // A rolling pin on a board.
            mesh::Join({mesh::Box({0.8f, 0.06f, 1.1f}, H("#c98c4a"), {{0, 0.03f, 0}}, 0.02f),
                        mesh::Capsule(0.09f, 0.9f, H("#f0cf98"), {{0, 0.15f, 0}, {90, 20, 0}}, 10)}),
    };
}

Json WarningStripesMesh(float width) {
    std::vector<Json> parts;
    // The count is rounded down and the stripes widened to fit: a width of 2 gives 6 stripes of
    // 0.333. A width under 0.3 gives a count of 0 and so no stripes.
    const int count = static_cast<int>(width / 0.3f);
    const float step = width / float(count);
    for (int i = 0; i < count; ++i)
        parts.push_back(mesh::Box({step, 0.02f, 0.5f}, i % 2 ? WHITE : H("#e8322a"), {{-width / 2 + step * (float(i) + 0.5f), 0.01f, 0}}));
    return mesh::Join(std::move(parts));
}

Json HoleEdgeMesh() { return mesh::Box({1, 1, 1}, H("#ffd21f")); }

Json HoleStripeMesh() {
    // One red and one white half, HOLE_STRIPE_WIDTH across together and centred on x 0, so copies
    // set that far apart continue the pattern.
    constexpr float half = HOLE_STRIPE_WIDTH / 2;
    return mesh::Join({mesh::Box({half, 0.02f, 0.5f}, H("#e8322a"), {{-half / 2, 0.01f, 0}}),
                       mesh::Box({half, 0.02f, 0.5f}, WHITE, {{half / 2, 0.01f, 0}})});
}

Json FinishChecksMesh() {
    std::vector<Json> parts;
    // Squares of 0.5 start at the track's left edge, so they fill it when its width is a multiple
    // of 0.5. The two rows cover z -0.5 to 0.5, with the tones swapped in the second.
    const int across = static_cast<int>(2 * TRACK_HALF_WIDTH / 0.5f);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < across; ++i)
            parts.push_back(mesh::Box({0.5f, 0.02f, 0.5f}, (i + row) % 2 ? WHITE : H("#2a2a30"),
                                      {{-TRACK_HALF_WIDTH + 0.25f + 0.5f * float(i), 0.01f, -0.25f + 0.5f * float(row)}}));
    return mesh::Join(std::move(parts));
}

Json FinishArchMesh() {
    // Posts are centred 0.4 outside the track and are 0.4 thick, so 0.2 stays free between the
    // track's edge and the post.
    const float x = TRACK_HALF_WIDTH + 0.4f, top = 4.2f;
    std::vector<Json> parts{mesh::Box({0.4f, top, 0.4f}, H("#e8322a"), {{-x, top / 2, 0}}, 0.08f),
                            mesh::Box({0.4f, top, 0.4f}, H("#e8322a"), {{x, top / 2, 0}}, 0.08f)};
    const int across = 16;
    // The banner runs from post centre to post centre, and being only 0.1 thick its ends disappear
    // inside the posts. Two rows of 0.4 below 4.2 leave 3.4 of height to pass under.
    const float w = 2 * x / float(across);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < across; ++i)
            parts.push_back(mesh::Box({w, 0.4f, 0.1f}, (i + row) % 2 ? WHITE : H("#2a2a30"),
                                      {{-x + w * (float(i) + 0.5f), top - 0.2f - 0.4f * float(row), 0}}));
    return mesh::Join(std::move(parts));
}

// A unit cube like the floor pieces, as is the pit below: both are sized by scaling.
Json TableTopMesh() { return mesh::Box({1, 1, 1}, H("#f6e4c4")); }

Json PitMesh() { return mesh::Box({1, 1, 1}, H("#4a3226")); }

Json PlateMesh() {
    // The inner disc reaches y 0.145, just above the plate's top at 0.12, so its paler face is not
    // hidden.
    return mesh::Join({mesh::Cylinder(3.2f, 0.12f, WHITE, {{0, 0.06f, 0}}, 28), mesh::Torus(3.0f, 0.1f, H("#4a8fd8"), {{0, 0.13f, 0}}, 28, 4),
                       mesh::Cylinder(2.2f, 0.03f, H("#f3f6fa"), {{0, 0.13f, 0}}, 24)});
}

// MeshFiles writes stripes for these widths alone, so a hazard of another width must be added here
// before its WarningStripes path has a file.
const float WARNING_WIDTHS[] = {hazard::KNIFE_REACH, hazard::SPATULA_WIDTH, hazard::STOVE_WIDTH};

std::string Path(const std::string& name) { return "meshes/kitchen/" + name + ".json"; }

}  // namespace

const std::vector<KitchenLook>& Looks() {
    // Built on the first call and kept, so references to a look stay valid. The position decides
    // which levels get it, the name becomes part of its file names and must be unique, and the
    // colours are matched to KitchenLook's fields purely by order.
    static const std::vector<KitchenLook> looks = {
        // Levels 1-5: a farmhouse kitchen, pine boards, teal counters, a peach sky.
        {"farmhouse", FloorPattern::Boards, H("#c98b52"), H("#b97c47"), H("#8a5a32"), H("#5fb8b0"), H("#3f8c86"), H("#e8f6f3"),
         H("#fde6c0"), H("#f2cf98"), H("#c98c4a"), H("#ffcf9c"), H("#948478")},
        // Levels 6-10: a bistro, walnut planks across the track, red counters, a mint evening.
        {"bistro", FloorPattern::Planks, H("#9a6240"), H("#875436"), H("#4a2c1e"), H("#cf4a3e"), H("#8e2a24"), H("#f6d9d4"),
         H("#d3e8c8"), H("#b3cfa5"), H("#6e4a32"), H("#bfe6d4"), H("#84908a")},
        // Levels 11-15: a diner, slate-blue checks, mustard counters, a lilac sky.
        {"diner", FloorPattern::Checks, H("#8d9bbb"), H("#75839f"), H("#4e5872"), H("#e8b53a"), H("#b8862a"), H("#fff0c8"),
         H("#f7d6e0"), H("#eab8c8"), H("#a9b4c0"), H("#d8c8f2"), H("#8c8698")},
        // Levels 16-20: a grill house at dusk, dark stone slabs, copper counters, brick walls.
        {"grillhouse", FloorPattern::Slabs, H("#6c6672"), H("#5c5764"), H("#2e2b33"), H("#e07a3a"), H("#a8521f"), H("#ffd8b8"),
         H("#b0503f"), H("#8e3a2f"), H("#3a3036"), H("#f2a58a"), H("#7a6e7e")},
    };
    return looks;
}

const KitchenLook& LookOf(int level) {
    const auto& looks = Looks();
    // `level` counts from 0, and negative values are treated as 0. With five levels to a look, as
    // grouped above, level 7 gives 7 / 5 = 1, the bistro, and level 20 gives 4 % 4 = 0, the
    // farmhouse again.
    return looks[static_cast<size_t>(std::max(0, level) / LEVELS_PER_LOOK) % looks.size()];
}

// The flag must mean the same here as in FloorTileMesh and FloorPieceMesh, or a name would lead to
// the other variant.
std::string FloorTile(const KitchenLook& look, bool shifted) { return Path(look.name + (shifted ? "_floor_b" : "_floor_a")); }
std::string FloorPiece(const KitchenLook& look, bool shifted) { return Path(look.name + (shifted ? "_piece_dark" : "_piece_light")); }
std::string GrillTile() { return Path("grill"); }
std::string Counter(const KitchenLook& look) { return Path(look.name + "_counter"); }
std::string Backsplash(const KitchenLook& look) { return Path(look.name + "_wall"); }
std::string HoleEdge() { return Path("hole_edge"); }
std::string HoleStripe() { return Path("hole_stripe"); }

const std::vector<std::string>& Props() {
    // The meshes are built here just to count them, which keeps this list as long as PropMeshes;
    // the static makes that happen once.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        for (size_t i = 0; i < PropMeshes().size(); ++i) out.push_back(Path(fmt::format("prop_{}", i + 1)));
        return out;
    }();
    return paths;
}

// The name holds the width in rounded tenths: 2.4 gives "warning_24" despite float error. Widths
// that round to the same tenth share a name, so the listed ones need to differ by more.
std::string WarningStripes(float width) { return Path(fmt::format("warning_{}", static_cast<int>(std::lround(width * 10)))); }
std::string FinishChecks() { return Path("finish_checks"); }
std::string FinishArch() { return Path("finish_arch"); }
std::string TableTop() { return Path("table"); }
std::string Plate() { return Path("plate"); }
std::string Pit() { return Path("pit"); }

std::vector<std::pair<std::string, Json>> MeshFiles() {
    std::vector<std::pair<std::string, Json>> files = {
        {GrillTile(), GrillTileMesh()},   {FinishChecks(), FinishChecksMesh()}, {FinishArch(), FinishArchMesh()},
        {TableTop(), TableTopMesh()},     {Plate(), PlateMesh()},               {Pit(), PitMesh()},
        {HoleEdge(), HoleEdgeMesh()},     {HoleStripe(), HoleStripeMesh()},
    };
    for (const KitchenLook& look : Looks())
        for (const bool shifted : {false, true}) {
            files.emplace_back(FloorTile(look, shifted), FloorTileMesh(look, shifted));
            files.emplace_back(FloorPiece(look, shifted), FloorPieceMesh(look, shifted));
        }
    for (const KitchenLook& look : Looks()) {
        files.emplace_back(Counter(look), CounterMesh(look));
        files.emplace_back(Backsplash(look), BacksplashMesh(look));
    }
    const std::vector<Json> props = PropMeshes();
    // Paths and meshes are paired by index, which works because Props numbers its names in the
    // order of PropMeshes.
    for (size_t i = 0; i < props.size(); ++i) files.emplace_back(Props()[i], props[i]);
    for (const float w : WARNING_WIDTHS) files.emplace_back(WarningStripes(w), WarningStripesMesh(w));
    return files;
}

}  // namespace scenegen::kitchen
