/*
 * Checks the transform hierarchy: Euler angle conventions, conversion between local and world
 * space, reparenting, and the order of children and scene roots. The Hierarchy fixture gives the
 * parent a position, a yaw and a scale that all differ from the defaults, so leaving out any one
 * of them changes the child's world values. The child starts as a root and each test attaches it
 * in the way it needs. Results are compared with tolerances, since they come from float math.
 */
#include "support/TestContext.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestContext;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A quaternion and its negation describe the same rotation, so the absolute value of the dot
// product is compared: it is 1 for unit quaternions that turn alike, whichever sign they carry.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f);
}

struct Hierarchy : ::testing::Test {
    TestContext ctx;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    void SetUp() override {
        parent = ctx.Create("parent");
        child = ctx.Create("child");
        parent->transform().SetLocalPosition({1, 2, 3});
        parent->transform().SetLocalEulerAngles({0, 90, 0});
        parent->transform().SetLocalScale({2, 2, 2});
    }
};

}  // namespace

TEST(EulerAngles, YawPitchRollConventions) {
    struct Case {
        Vector3 euler;
        Vector3 forward;
    };
    const Case cases[] = {
        {{0, -90, 0}, {-1, 0, 0}},  // a yaw of -90 turns forward to the left
        {{0, 90, 0}, {1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},   // a positive pitch looks down
        {{0, 180, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) ExpectNear(EulerToQuaternion(c.euler) * Vectors::Forward, c.forward);
}

TEST(EulerAngles, RoundTripThroughQuaternions) {
    // The angles lie between 0 and 360 because the result is compared number by number: a yaw of
    // 270 must come back as 270, not as the equal -90.
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 300}, {350, 120, 5}};
    for (const Vector3& e : cases) {
        const Vector3 back = QuaternionToEuler(EulerToQuaternion(e));
        ExpectSameRotation(EulerToQuaternion(back), EulerToQuaternion(e));
        // Angles are in degrees and pass through a quaternion and back, hence a looser tolerance
        // than for positions.
        ExpectNear(back, e, 1e-2f);
    }
}

TEST_F(Hierarchy, WorldAndLocalRoundTrip) {
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition({0, 0, 1});
    // Parent yaw 90 turns local +z to world +x; scale 2 doubles the offset.
    ExpectNear(child->transform().position(), {3, 2, 3});
    // Setting a world position solves for the local one. The offset from the parent is (4, 3, 2);
    // undoing the yaw gives (-2, 3, 4), and halving for the scale gives (-1, 1.5, 2).
    child->transform().SetPosition({5, 5, 5});
    ExpectNear(child->transform().position(), {5, 5, 5});
    ExpectNear(parent->transform().TransformPoint(child->transform().localPosition()), {5, 5, 5});
    ExpectNear(parent->transform().InverseTransformPoint({5, 5, 5}), child->transform().localPosition());
    // The child has no rotation of its own, so it faces where the parent does: a yaw of 90 points
    // forward along world +x.
    ExpectNear(child->transform().forward(), {1, 0, 0});
}

TEST_F(Hierarchy, ReparentingKeepsWorldPoseOrLocalPose) {
    child->transform().SetPosition({4, 0, 0});
    child->transform().SetEulerAngles({0, 30, 0});
    // With `true` the world pose is kept and the local values are recomputed; to keep a world
    // scale of 1 under a parent scaled by 2, the local scale has to become 0.5.
    child->transform().SetParent(&parent->transform(), true);
    ExpectNear(child->transform().position(), {4, 0, 0});
    ExpectSameRotation(child->transform().rotation(), EulerToQuaternion({0, 30, 0}));
    ExpectNear(child->transform().lossyScale(), {1, 1, 1});

    // Here (1.5, -1, 1.5): the offset (3, -2, -3) with the yaw undone is (3, -2, 3), then halved.
    const Vector3 local = child->transform().localPosition();
    // With `false` the local numbers stay and the world pose changes: without a parent, the local
    // position is the world position.
    child->transform().SetParent(nullptr, false);
    ExpectNear(child->transform().position(), local);

    child->transform().SetParent(&parent->transform(), false);
    ExpectNear(child->transform().localPosition(), local);
    // Leaves with the world pose kept, which undoes the whole round trip: the child is back where
    // it began.
    child->transform().SetParent(nullptr, true);
    ExpectNear(child->transform().position(), {4, 0, 0});
}

TEST_F(Hierarchy, ChildrenKeepTheirOrder) {
    GameObject* b = ctx.Create("b");
    GameObject* c = ctx.Create("c");
    for (GameObject* go : {child, b, c}) go->transform().SetParent(&parent->transform());
    EXPECT_EQ(parent->transform().childCount(), 3);
    EXPECT_EQ(parent->transform().GetChild(0), &child->transform());
    // The order goes from child, b, c to b, c, child; the others close up without swapping.
    child->transform().SetAsLastSibling();
    EXPECT_EQ(parent->transform().GetChild(0), &b->transform());
    EXPECT_EQ(parent->transform().GetChild(2), &child->transform());
    // An index equal to the child count gives null.
    EXPECT_EQ(parent->transform().GetChild(3), nullptr);
    EXPECT_EQ(parent->transform().Find("c"), &c->transform());
}

TEST_F(Hierarchy, AParentCannotBecomeItsOwnDescendant) {
    child->transform().SetParent(&parent->transform());
    // The request has no effect on the parent, which stays a root. Accepting it would close a
    // loop, and a walk up the parents would not end.
    parent->transform().SetParent(&child->transform());
    EXPECT_EQ(parent->transform().parent(), nullptr);
}

TEST_F(Hierarchy, MovingAParentMovesItsChildren) {
    child->transform().SetParent(&parent->transform(), false);
    // Only the parent is written below, yet the child's version must rise as well, because its
    // world pose depends on the parent's.
    const uint64_t before = child->transform().version();
    parent->transform().SetLocalPosition({0, 0, 0});
    EXPECT_GT(child->transform().version(), before);
    ExpectNear(child->transform().position(), {0, 0, 0});
}

TEST_F(Hierarchy, RootsKeepTheirOrderWhileObjectsComeAndGo) {
    std::vector<GameObject*> r;
    for (int i = 0; i < 6; ++i) r.push_back(ctx.Create("r" + std::to_string(i)));
    // Joins the root names, each followed by a space, so the expected strings end with one.
    const auto roots = [&] {
        std::string names;
        for (const Transform* t : ctx.engine().scene().roots()) names += t->gameObject().name() + " ";
        return names;
    };
    // The roots are now parent, child, r0 to r5. Taking out r0 (index 2) and r5 (the last) moves
    // the roots between them up by one.
    r[0]->transform().SetParent(&parent->transform());  // from near the front
    r[5]->transform().SetParent(&parent->transform());  // from the end
    child->transform().SetAsLastSibling();
    EXPECT_EQ(roots(), "parent r1 r2 r3 r4 child ");

    // r0 once stood where r2 stands now: taking it with its parent must leave r2 alone.
    Destroy(parent);
    ctx.StepFrames(1);
    EXPECT_EQ(roots(), "r1 r2 r3 r4 child ");

    // Returning to the root level puts an object at the end and not in its old place, so r3 now
    // comes after child, at index 4.
    r[3]->transform().SetParent(&child->transform());
    r[3]->transform().SetParent(nullptr);
    EXPECT_EQ(r[3]->transform().GetSiblingIndex(), 4);
    EXPECT_EQ(roots(), "r1 r2 r4 child r3 ");
}
