#include "app/scenegen/LevelLayout.h"

#include "app/scenegen/Characters.h"
#include "app/scenegen/Kitchen.h"
#include "app/scenegen/LevelGeometry.h"
#include "app/scenegen/Materials.h"
#include "app/scenegen/Prefabs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace scenegen {

namespace {

using kitchen::TILE;

/// Volumes the runner meets with its feet: low, so that the ingredients it carries at the
/// skewer's height never touch them and only the runner's own volume counts.
constexpr float FOOT_VOLUME_TOP = 0.6f;
/// The finish table reaches out to where the eaten skewer's runner is thrown.
constexpr float TABLE_LEFT = -7.0f, TABLE_RIGHT = 9.0f, TABLE_LENGTH = 24.0f;
constexpr float PIT_DEPTH = -2.5f;
/// The bright edge of a floor piece over a drop: a little proud of the floor, so that it reads.
constexpr float EDGE_WIDTH = 0.16f, EDGE_HEIGHT = 0.04f;

/// What tells a piece on the track from others of its kind: its place, which a change elsewhere in
/// the level leaves alone.
std::string PlaceKey(Vec3 at) { return fmt::format("{},{},{}", Round(at.x), Round(at.y), Round(at.z)); }

class LevelBuilder {
public:
    LevelBuilder(SceneFile& scene, int container, const LevelDesign& design, int index)
        : s_(scene), index_(index), design_(design), look_(kitchen::LookOf(index)) {
        level_ = s_.Add({.name = fmt::format("Level {}", index + 1), .parent = container});
    }

    BuiltLevel Build() {
        BuildLook();
        BuildTrack();
        BuildIngredients();
        BuildHazards();
        BuildKitchen();
        BuildFinish();
        return {level_, BuildHead()};
    }

private:
    int Group(const char* name) { return s_.Add({.name = name, .parent = level_}); }

    /// An environment piece in the fog material, fed by its own fog controller with the level's
    /// fog (the global controller's).
    void Mesh(int id, const Json& mesh) {
        s_.AddComponent(id, "MeshFilter", {{"mesh", mesh}});
        s_.AddComponent(id, "MeshRenderer", {{"materials", {material::ENVIRONMENT}}});
        s_.AddComponent(id, "ObjectFogController", {{"overridedFromGlobalController", true}});
    }

    /// A volume that the runner's feet enter, tagged for the game.
    void FootVolume(int parent, const char* name, const char* tag, Interval across, Interval along, float bottom) {
        const int id = s_.Add({.name = name, .parent = parent, .position = {(across.from + across.to) / 2, (bottom + FOOT_VOLUME_TOP) / 2, (along.from + along.to) / 2}, .tag = tag});
        s_.AddComponent(id, "BoxCollider", {{"size", ToJson(Vec3(across.width(), FOOT_VOLUME_TOP - bottom, along.width()))}, {"isTrigger", true}});
    }

    // ---- the sky ----------------------------------------------------------------------------

    /// The level's sky and fog: only the level in play is active, so its look is the scene's.
    void BuildLook() {
        const int look = s_.Add({.name = "Look", .parent = level_});
        s_.AddComponent(look, "RenderSettings", RenderSettingsFields(look_.sky, look_.ambient));
        // One fog for the whole environment; the main camera's background takes its colour.
        s_.AddComponent(look, "GlobalObjectFogController", GlobalFogFields(look_.sky));
    }

    // ---- the track --------------------------------------------------------------------------

    void BuildTrack() {
        track_ = Group("Track");
        // Behind the start, so that the main page's camera looks over boards.
        FullBoards(TRACK_BACK, 0, Floor::Full);
        for (const Stretch& st : FloorStretches(design_)) {
            const bool full = st.solid.size() == 1 && st.solid[0].width() >= 2 * TRACK_HALF_WIDTH - 1e-3f;
            if (full) FullBoards(st.z0, st.z1, st.floor);
            else
                for (const Interval& i : st.solid) BoardPiece(i, st.z0, st.z1);
        }
        // The boards run on past the finish line into the finish area.
        FullBoards(FinishZ(design_), FinishZ(design_) + 2, Floor::Full);
        for (const FallBox& f : FallVolumes(design_)) FootVolume(track_, "Drop", "Fall", f.across, f.along, -1.0f);
        // The bottom of the drops, deep enough to sink partly into the height fog.
        const float pitLength = FinishZ(design_) - TRACK_BACK;
        const int pit = s_.Add({.name = "Pit", .parent = track_, .position = {0, PIT_DEPTH, TRACK_BACK + pitLength / 2},
                                .scale = {2 * TRACK_HALF_WIDTH + 0.4f, 0.2f, pitLength}});
        Mesh(pit, kitchen::Pit());
        BuildHoleWarnings();
        for (const RollingSpan& r : RollingSpans(design_)) {
            FootVolume(track_, "RollingEntry", "Rolling", {-TRACK_HALF_WIDTH, TRACK_HALF_WIDTH}, {r.entry - 0.3f, r.entry + 0.3f}, 0.0f);
            FootVolume(track_, "RollingExit", "Rolling", {-TRACK_HALF_WIDTH, TRACK_HALF_WIDTH}, {r.exit - 0.3f, r.exit + 0.3f}, 0.0f);
        }
    }

    /// Tiles of boards (or grill) across the whole width from z0 to z1, with their solid volumes.
    void FullBoards(float z0, float z1, Floor floor) {
        for (float z = z0; z < z1 - 1e-3f; z += TILE) {
            const float length = std::min(TILE, z1 - z);
            const bool shifted = static_cast<int>(std::floor((z - TRACK_BACK) / TILE)) % 2 != 0;
            const int id = s_.Add({.name = floor == Floor::Rolling ? "Grill" : "Boards", .parent = track_,
                                   .position = {0, 0, z + length / 2}, .scale = {1, 1, length / TILE}});
            Mesh(id, floor == Floor::Rolling ? kitchen::GrillTile() : kitchen::FloorTile(look_, shifted));
            s_.AddComponent(id, "BoxCollider", {{"size", ToJson(Vec3(2 * TRACK_HALF_WIDTH, kitchen::FLOOR_THICKNESS, TILE))},
                                                {"center", ToJson(Vec3(0, -kitchen::FLOOR_THICKNESS / 2, 0))}});
        }
    }

    void BoardPiece(Interval across, float z0, float z1) {
        const bool shifted = (pieces_++ % 2) != 0;
        const int id = s_.Add({.name = "Board", .parent = track_,
                               .position = {(across.from + across.to) / 2, -kitchen::FLOOR_THICKNESS / 2, (z0 + z1) / 2},
                               .scale = {across.width(), kitchen::FLOOR_THICKNESS, z1 - z0}});
        Mesh(id, kitchen::FloorPiece(look_, shifted));
        s_.AddComponent(id, "BoxCollider", Json::object());
    }

    /// Every drop shows from afar: a bright edge along each floor piece that ends over it, and a
    /// row of red and white stripes on the floor just before it begins.
    void BuildHoleWarnings() {
        const std::vector<Stretch> stretches = FloorStretches(design_);
        for (size_t i = 0; i < stretches.size(); ++i) {
            const Stretch& st = stretches[i];
            for (const Interval& piece : st.solid) {
                if (piece.from > -TRACK_HALF_WIDTH + 1e-3f) HoleEdge(piece.from + EDGE_WIDTH / 2, st.z0, st.z1);
                if (piece.to < TRACK_HALF_WIDTH - 1e-3f) HoleEdge(piece.to - EDGE_WIDTH / 2, st.z0, st.z1);
            }
            for (const Interval& gap : Gaps(st.solid))
                if (i == 0 || SolidAt(stretches[i - 1], (gap.from + gap.to) / 2)) HoleStripes(gap, st.z0);
        }
    }

    static bool SolidAt(const Stretch& st, float x) {
        return std::any_of(st.solid.begin(), st.solid.end(), [x](const Interval& i) { return x >= i.from && x <= i.to; });
    }

    void HoleEdge(float x, float z0, float z1) {
        const int id = s_.Add({.name = "HoleEdge", .parent = track_, .position = {x, EDGE_HEIGHT / 2, (z0 + z1) / 2},
                               .scale = {EDGE_WIDTH, EDGE_HEIGHT, z1 - z0}});
        Mesh(id, kitchen::HoleEdge());
    }

    void HoleStripes(Interval gap, float z) {
        const int count = std::max(1, static_cast<int>(gap.width() / kitchen::HOLE_STRIPE_WIDTH));
        const float first = (gap.from + gap.to) / 2 - kitchen::HOLE_STRIPE_WIDTH * float(count - 1) / 2;
        for (int k = 0; k < count; ++k) {
            const int id = s_.Add({.name = "HoleWarning", .parent = track_,
                                   .position = {first + kitchen::HOLE_STRIPE_WIDTH * float(k), 0, z - 0.4f}});
            Mesh(id, kitchen::HoleStripe());
        }
    }

    // ---- things on the track ----------------------------------------------------------------

    void BuildIngredients() {
        const int group = Group("Ingredients");
        for (const PlacedIngredient& p : PlacedIngredients(design_))
            // Turned the way the pickup turns them, so a slice shows its face to the camera.
            s_.Add({.name = KindName(p.kind), .parent = group, .position = p.position, .rotation = {0, 180, 0},
                    .prefab = IngredientPrefabPath(p.kind), .key = PlaceKey(p.position)});
    }

    void Stripes(int group, float width, Vec3 at) {
        const int id = s_.Add({.name = "Warning", .parent = group, .position = at, .key = PlaceKey(at)});
        Mesh(id, kitchen::WarningStripes(width));
    }

    void BuildHazards() {
        const int group = Group("Hazards");
        for (const PlacedHazard& h : PlacedHazards(design_)) {
            const float across = h.across.width();
            const float mid = (h.across.from + h.across.to) / 2;
            switch (h.type) {
                case ItemType::Knife:
                    // The prefab's handle is on its +x end; on the left half it is turned round.
                    s_.Add({.name = "Knife", .parent = group, .position = h.position, .rotation = {0, h.side == Side::Left ? 180.0f : 0.0f, 0},
                            .prefab = prefab::KNIFE, .key = PlaceKey(h.position)});
                    Stripes(group, across, {mid, 0, h.position.z - 1.4f});
                    break;
                case ItemType::Spatula:
                    s_.Add({.name = "Spatula", .parent = group, .position = h.position, .prefab = prefab::SPATULA, .key = PlaceKey(h.position)});
                    Stripes(group, across, {mid, 0, h.along.from - 0.6f});
                    break;
                case ItemType::Stove:
                    s_.Add({.name = "GasStove", .parent = group, .position = h.position, .prefab = prefab::GAS_STOVE, .key = PlaceKey(h.position)});
                    Stripes(group, across, {mid, 0, h.along.from - 0.6f});
                    break;
                case ItemType::Fork: {
                    // Lying across the track with its tines (local up) pointing at the middle.
                    const bool right = h.side == Side::Right;
                    const int fork = s_.Add({.name = "Fork", .parent = group, .position = h.position,
                                             .rotation = {0, 0, right ? 90.0f : -90.0f}, .scale = Vec3(hazard::FORK_SCALE),
                                             .prefab = prefab::FORK, .key = PlaceKey(h.position)});
                    s_.Override(fork, "Fork", {{"maxDistance", Round(TRACK_HALF_WIDTH + 0.7f)}, {"moveValue", 1.0},
                                               {"horizontalDirection", right ? 1 : -1}, {"rayDirection", 1}});
                    break;
                }
                case ItemType::Ingredients:
                case ItemType::Hole: break;
            }
        }
    }

    // ---- the kitchen ------------------------------------------------------------------------

    void BuildKitchen() {
        const int group = Group("Kitchen");
        const float end = FinishZ(design_) - 2;
        const float counterX = TRACK_HALF_WIDTH + kitchen::COUNTER_DEPTH / 2;
        int propTurn = index_ * 3;
        for (float z = TRACK_BACK; z < end - 1e-3f; z += kitchen::SEGMENT) {
            const float length = std::min(kitchen::SEGMENT, end - z);
            for (const float side : {-1.0f, 1.0f}) {
                const int id = s_.Add({.name = "Counter", .parent = group, .position = {side * counterX, 0, z + length / 2},
                                       .rotation = {0, side < 0 ? 180.0f : 0.0f, 0}, .scale = {1, 1, length / kitchen::SEGMENT}});
                Mesh(id, kitchen::Counter(look_));
            }
            // Something on each counter, now and then.
            for (float pz = z + 3; pz < z + length - 1; pz += 6) {
                const float side = (propTurn % 2) ? 1.0f : -1.0f;
                const auto& props = kitchen::Props();
                const int id = s_.Add({.name = "Prop", .parent = group,
                                       .position = {side * (counterX + 0.15f), kitchen::COUNTER_TOP + 0.12f, pz},
                                       .rotation = {0, float((propTurn * 47) % 360), 0}});
                Mesh(id, props[static_cast<size_t>(propTurn) % props.size()]);
                ++propTurn;
            }
        }
        const float wallEnd = FinishZ(design_) + TABLE_LENGTH;
        for (float z = TRACK_BACK; z < wallEnd - 1e-3f; z += kitchen::SEGMENT)
            for (const float side : {-1.0f, 1.0f}) {
                const int id = s_.Add({.name = "Wall", .parent = group, .position = {side * 9.5f, 0, z + kitchen::SEGMENT / 2}});
                Mesh(id, kitchen::Backsplash(look_));
            }
    }

    // ---- the finish and the head ------------------------------------------------------------

    void BuildFinish() {
        const int group = Group("Finish");
        const float f = FinishZ(design_);
        FootVolume(group, "FinishLine", "FinishLine", {-TRACK_HALF_WIDTH, TRACK_HALF_WIDTH}, {f - FINISH_DEPTH / 2, f + FINISH_DEPTH / 2}, 0.0f);
        const int checks = s_.Add({.name = "Checks", .parent = group, .position = {0, 0, f}});
        Mesh(checks, kitchen::FinishChecks());
        const int arch = s_.Add({.name = "Arch", .parent = group, .position = {0, 0, f}});
        Mesh(arch, kitchen::FinishArch());
        // The table the runner runs onto: solid, so that the thrown runner lands on it.
        const float z0 = f + 2, z1 = f + TABLE_LENGTH;
        const int table = s_.Add({.name = "Table", .parent = group,
                                  .position = {(TABLE_LEFT + TABLE_RIGHT) / 2, -kitchen::FLOOR_THICKNESS / 2, (z0 + z1) / 2},
                                  .scale = {TABLE_RIGHT - TABLE_LEFT, kitchen::FLOOR_THICKNESS, z1 - z0}});
        Mesh(table, kitchen::TableTop());
        s_.AddComponent(table, "BoxCollider", Json::object());
        const Vec3 mouth = MouthPosition(design_);
        const int plate = s_.Add({.name = "Plate", .parent = group, .position = {mouth.x - 0.3f, 0, mouth.z + 1.2f}});
        Mesh(plate, kitchen::Plate());
    }

    int BuildHead() {
        const Vec3 mouth = MouthPosition(design_);
        const Vec3 place = mouth - Vec3(0, HEAD_TARGET_Y, HEAD_TARGET_Z);
        const int parent = s_.Add({.name = "HeadPlace", .parent = level_, .position = place});
        // Local to the parent: the start sequence carries it from here to (0, HEAD_TARGET_Y, HEAD_TARGET_Z).
        const Vec3 start = Vec3(0, HEAD_MAIN_PAGE_Y, HEAD_MAIN_PAGE_Z) - place;
        const HeadLook& look = HeadLooks()[static_cast<size_t>(index_) % HeadLooks().size()];
        const int head = s_.Add({.name = "Head " + look.name, .parent = parent, .position = {0, start.y, start.z},
                                 .scale = HEAD_SCALE * HEAD_MAIN_PAGE_SIZE, .active = false});
        s_.AddComponent(head, "Animator", {{"controller", HEAD_CONTROLLER}});
        BuildHeadModel(s_, head, look);
        return head;
    }

    SceneFile& s_;
    int index_;
    const LevelDesign& design_;
    const kitchen::KitchenLook& look_;
    int level_ = 0;
    int track_ = 0;
    int pieces_ = 0;
};

}  // namespace

Vec3 MouthPosition(const LevelDesign& level) {
    const float eatZ = FinishContactZ(level) + EAT_RUN_IN;
    return Vec3(0, RUNNER_HEIGHT, eatZ) + MOUTH_FROM_SKEWER;
}

BuiltLevel BuildLevel(SceneFile& scene, int container, const LevelDesign& design, int index) {
    return LevelBuilder(scene, container, design, index).Build();
}

}  // namespace scenegen
