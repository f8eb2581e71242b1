// Volumes too large, too far or not finite for the broadphase are left out of physics with one
// error line, and the rest of the world goes on: contacts are still found, rays still hit.
#include "PhysicsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"

#include <cctype>
#include <limits>

using namespace engine;
using physics_test::ContactRecorder;
using physics_test::Mover;

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();

// One way to make a volume unusable. Size, scale and centre are applied together, so a harmless
// size can fail through its scale; `line` is the part of the error text that names the reason.
struct BadVolume {
    const char* name;
    Vector3 size;
    Vector3 scale;
    Vector3 centre;
    bool trigger;
    const char* line;
};

// The limit applies to the size in the world: 4 wide times a scale of 5000 gives 20000, which is
// over 10000. Values that are finite but huge and values that are not finite have different
// messages.
const BadVolume BAD_VOLUMES[] = {
    {"a trigger box 1e30 wide", {1e30f, 1, 1}, {1, 1, 1}, {0, 0, 0}, true, "its size 1e+30 in the world is more than"},
    {"a solid box 1e30 wide", {1e30f, 1, 1}, {1, 1, 1}, {0, 0, 0}, false, "its size 1e+30 in the world"},
    {"an infinite scale", {1, 1, 1}, {INF, 1, 1}, {0, 0, 0}, true, "its world scale is not finite"},
    {"a scale that makes it huge", {4, 2, 2}, {5000, 1, 1}, {0, 0, 0}, true, "its size 20000 in the world is more than 10000 units"},
    {"a centre far out", {1, 1, 1}, {1, 1, 1}, {1e30f, 0, 0}, true, "its centre (1e+30, 0, 0) is more than 10000 units"},
    {"a centre at infinity", {1, 1, 1}, {1, 1, 1}, {0, -INF, 0}, false, "its centre in the world is not finite"},
};

// GoogleTest finds this by the argument's namespace and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const BadVolume& v, std::ostream* os) { *os << v.name; }

class ColliderBounds : public physics_test::PhysicsTest, public ::testing::WithParamInterface<BadVolume> {};

TEST_P(ColliderBounds, IsLeftOutWithALineWhileTheRestGoesOn) {
    const BadVolume& bad = GetParam();
    GameObject* wrong = Box("wrong", {0, 0, 0}, bad.size, bad.trigger);
    wrong->transform().SetLocalScale(bad.scale);
    wrong->GetComponent<BoxCollider>()->SetCenter(bad.centre);
    wrong->AddComponent<ContactRecorder>();
    GameObject* gate = Box("gate", {3, 0, 0}, {1, 1, 1}, true);
    gate->AddComponent<ContactRecorder>();
    GameObject* runner = Box("runner", {0, 0, 0});
    Body(runner);
    // Thirty steps of 0.1 carry the runner from 0 to 3. The gate begins at 2.5 and the runner
    // reaches 0.5 ahead of its centre, so they meet near x = 2, well before the steps run out.
    runner->AddComponent<Mover>()->step = {0.1f, 0, 0};
    runner->AddComponent<ContactRecorder>();
    ContactRecorder::Journal().clear();

    Steps(30);

    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 1u) << "one line, not one per step";
    EXPECT_TRUE(ctx.log().Contains("The collider of wrong is left out of physics: ", LogLevel::Error));
    EXPECT_TRUE(ctx.log().Contains(bad.line, LogLevel::Error));
    // The whole journal is compared, so one entry that names the wrong volume would fail the test,
    // as would a repeated enter.
    EXPECT_EQ(ContactRecorder::Journal(), (std::vector<std::string>{"gate<runner", "runner<gate"}))
        << "the runner starts inside the wrong volume, which takes no part";
    EXPECT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, 10).has_value());
}

INSTANTIATE_TEST_SUITE_P(Volumes, ColliderBounds, ::testing::ValuesIn(BAD_VOLUMES),
                         [](const auto& info) {
                             // GoogleTest accepts no spaces in parameter names, so only letters
                             // and digits are kept: "an infinite scale" becomes "aninfinitescale".
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

class Volumes : public physics_test::PhysicsTest {};

TEST_F(Volumes, AVolumeBroughtBackInBoundsTakesPartAgain) {
    // Here the position is out of bounds while the size is ordinary, so moving the object is
    // enough to bring it back.
    GameObject* gate = Box("gate", {1e30f, 0, 0}, {1, 1, 1}, true);
    gate->AddComponent<ContactRecorder>();
    GameObject* runner = Box("runner", {0, 0, 0});
    Body(runner);
    runner->AddComponent<ContactRecorder>();
    ContactRecorder::Journal().clear();
    Steps(2);
    EXPECT_TRUE(ctx.log().Contains("The collider of gate is left out of physics", LogLevel::Error));
    // At a distance of 0.5 the two unit boxes overlap, so the enter is reported although the
    // runner never moves.
    gate->transform().SetPosition({0.5f, 0, 0});
    Steps(2);
    EXPECT_EQ(ContactRecorder::Journal(), (std::vector<std::string>{"gate<runner", "runner<gate"}));
}

}  // namespace
