#include "app/scenegen/Kitchen.h"

#include "app/scenegen/LevelTable.h"
#include "app/scenegen/MeshShapes.h"
#include "app/scenegen/Prefabs.h"

#include <fmt/format.h>

#include <cmath>

namespace scenegen::kitchen {

namespace {

using mesh::Place;

Rgba H(const char* hex) { return Rgba::Hex(hex); }
// A darker wood than the ingredients, so that they stand out on it.
const Rgba WOOD_LIGHT = Rgba::Hex("#c98b52");
const Rgba WOOD_DARK = Rgba::Hex("#b97c47");
const Rgba WHITE = Rgba::Hex("#fffaf2");

Json BoardTileMesh(bool shifted) {
    std::vector<Json> boards;
    const int count = static_cast<int>(2 * TRACK_HALF_WIDTH);
    for (int i = 0; i < count; ++i) {
        const bool light = (i % 2 == 0) != shifted;
        const float x = -TRACK_HALF_WIDTH + 0.5f + float(i);
        boards.push_back(mesh::Box({0.97f, FLOOR_THICKNESS, TILE - 0.04f}, light ? WOOD_LIGHT : WOOD_DARK, {{x, -FLOOR_THICKNESS / 2, 0}}));
    }
    // A dark bed under the boards shows through the joints.
    boards.push_back(mesh::Box({2 * TRACK_HALF_WIDTH, FLOOR_THICKNESS * 0.9f, TILE}, H("#8a5a32"), {{0, -FLOOR_THICKNESS / 2 - 0.03f, 0}}));
    return mesh::Join(std::move(boards));
}

Json BoardPieceMesh(bool shifted) { return mesh::Box({1, 1, 1}, shifted ? WOOD_DARK : WOOD_LIGHT); }

Json GrillTileMesh() {
    std::vector<Json> parts{mesh::Box({2 * TRACK_HALF_WIDTH, FLOOR_THICKNESS, TILE}, H("#3a3036"), {{0, -FLOOR_THICKNESS / 2, 0}})};
    // Embers glow between the bars.
    parts.push_back(mesh::Box({2 * TRACK_HALF_WIDTH - 0.4f, 0.02f, TILE - 0.4f}, H("#ff7a2a"), {{0, 0.005f, 0}}));
    for (int i = 0; i < 8; ++i) {
        const float z = -TILE / 2 + 0.25f + 0.5f * float(i);
        parts.push_back(mesh::Box({2 * TRACK_HALF_WIDTH - 0.1f, 0.08f, 0.14f}, H("#9aa3ad"), {{0, 0.05f, z}}));
    }
    return mesh::Join(std::move(parts));
}

Json CounterMesh() {
    const float d = COUNTER_DEPTH, h = 2.3f;
    std::vector<Json> parts{mesh::Box({d, h, SEGMENT}, H("#5fb8b0"), {{0, COUNTER_TOP - h / 2, 0}}),
                            mesh::Box({d + 0.12f, 0.14f, SEGMENT}, WHITE, {{-0.04f, COUNTER_TOP + 0.05f, 0}}),
                            mesh::Box({0.04f, 0.16f, SEGMENT}, H("#3f8c86"), {{-d / 2 - 0.01f, COUNTER_TOP - 0.3f, 0}})};
    // Tile joints on the side that faces the track mark the speed.
    for (int i = 0; i < static_cast<int>(SEGMENT); ++i)
        parts.push_back(mesh::Box({0.03f, h - 0.3f, 0.06f}, H("#e8f6f3"), {{-d / 2 - 0.005f, COUNTER_TOP - h / 2 - 0.15f, -SEGMENT / 2 + 0.5f + float(i)}}));
    return mesh::Join(std::move(parts));
}

Json BacksplashMesh() {
    std::vector<Json> parts{mesh::Box({0.4f, 8, SEGMENT}, H("#fde6c0"), {{0, 0, 0}})};
    for (int i = 0; i < 4; ++i)
        parts.push_back(mesh::Box({0.42f, 0.06f, SEGMENT}, H("#f2cf98"), {{0, -3 + 2.0f * float(i), 0}}));
    parts.push_back(mesh::Box({0.6f, 0.2f, SEGMENT}, H("#c98c4a"), {{-0.1f, 1.8f, 0}}));
    return mesh::Join(std::move(parts));
}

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
    const int count = static_cast<int>(width / 0.3f);
    const float step = width / float(count);
    for (int i = 0; i < count; ++i)
        parts.push_back(mesh::Box({step, 0.02f, 0.5f}, i % 2 ? WHITE : H("#e8322a"), {{-width / 2 + step * (float(i) + 0.5f), 0.01f, 0}}));
    return mesh::Join(std::move(parts));
}

Json FinishChecksMesh() {
    std::vector<Json> parts;
    const int across = static_cast<int>(2 * TRACK_HALF_WIDTH / 0.5f);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < across; ++i)
            parts.push_back(mesh::Box({0.5f, 0.02f, 0.5f}, (i + row) % 2 ? WHITE : H("#2a2a30"),
                                      {{-TRACK_HALF_WIDTH + 0.25f + 0.5f * float(i), 0.01f, -0.25f + 0.5f * float(row)}}));
    return mesh::Join(std::move(parts));
}

Json FinishArchMesh() {
    const float x = TRACK_HALF_WIDTH + 0.4f, top = 4.2f;
    std::vector<Json> parts{mesh::Box({0.4f, top, 0.4f}, H("#e8322a"), {{-x, top / 2, 0}}, 0.08f),
                            mesh::Box({0.4f, top, 0.4f}, H("#e8322a"), {{x, top / 2, 0}}, 0.08f)};
    const int across = 16;
    const float w = 2 * x / float(across);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < across; ++i)
            parts.push_back(mesh::Box({w, 0.4f, 0.1f}, (i + row) % 2 ? WHITE : H("#2a2a30"),
                                      {{-x + w * (float(i) + 0.5f), top - 0.2f - 0.4f * float(row), 0}}));
    return mesh::Join(std::move(parts));
}

Json TableTopMesh() { return mesh::Box({1, 1, 1}, H("#f6e4c4")); }

Json PitMesh() { return mesh::Box({1, 1, 1}, H("#4a3226")); }

Json PlateMesh() {
    return mesh::Join({mesh::Cylinder(3.2f, 0.12f, WHITE, {{0, 0.06f, 0}}, 28), mesh::Torus(3.0f, 0.1f, H("#4a8fd8"), {{0, 0.13f, 0}}, 28, 4),
                       mesh::Cylinder(2.2f, 0.03f, H("#f3f6fa"), {{0, 0.13f, 0}}, 24)});
}

const float WARNING_WIDTHS[] = {hazard::KNIFE_REACH, hazard::SPATULA_WIDTH, hazard::STOVE_WIDTH};

std::string Path(const std::string& name) { return "meshes/kitchen/" + name + ".json"; }

}  // namespace

std::string BoardTile(bool shifted) { return Path(shifted ? "boards_b" : "boards_a"); }
std::string BoardPiece(bool shifted) { return Path(shifted ? "board_dark" : "board_light"); }
std::string GrillTile() { return Path("grill"); }
std::string Counter() { return Path("counter"); }
std::string Backsplash() { return Path("wall"); }

const std::vector<std::string>& Props() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        for (size_t i = 0; i < PropMeshes().size(); ++i) out.push_back(Path(fmt::format("prop_{}", i + 1)));
        return out;
    }();
    return paths;
}

std::string WarningStripes(float width) { return Path(fmt::format("warning_{}", static_cast<int>(std::lround(width * 10)))); }
std::string FinishChecks() { return Path("finish_checks"); }
std::string FinishArch() { return Path("finish_arch"); }
std::string TableTop() { return Path("table"); }
std::string Plate() { return Path("plate"); }
std::string Pit() { return Path("pit"); }

std::vector<std::pair<std::string, Json>> MeshFiles() {
    std::vector<std::pair<std::string, Json>> files = {
        {BoardTile(false), BoardTileMesh(false)}, {BoardTile(true), BoardTileMesh(true)},
        {BoardPiece(false), BoardPieceMesh(false)}, {BoardPiece(true), BoardPieceMesh(true)},
        {GrillTile(), GrillTileMesh()},         {Counter(), CounterMesh()},
        {Backsplash(), BacksplashMesh()},       {FinishChecks(), FinishChecksMesh()},
        {FinishArch(), FinishArchMesh()},       {TableTop(), TableTopMesh()},
        {Plate(), PlateMesh()},               {Pit(), PitMesh()},
    };
    const std::vector<Json> props = PropMeshes();
    for (size_t i = 0; i < props.size(); ++i) files.emplace_back(Props()[i], props[i]);
    for (const float w : WARNING_WIDTHS) files.emplace_back(WarningStripes(w), WarningStripesMesh(w));
    return files;
}

}  // namespace scenegen::kitchen
