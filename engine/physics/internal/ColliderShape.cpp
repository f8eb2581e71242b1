/*
 * Turns a collider and its world scale into a Bullet shape, and measures the volume of such
 * shapes. BuildShape picks a builder by the collider's concrete type; the builders take absolute
 * values, so negative sizes and scales act as positive ones, and hold radii and half extents at a
 * minimum. BodyState::Rebuild uses ShapeVolume to share a body's mass among its shapes.
 */
#include "engine/physics/internal/ColliderShape.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/BulletConvert.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <numbers>

namespace engine::internal {

namespace {

// Degenerate (zero) sizes would break the distance queries; they act as very thin volumes instead.
constexpr float MIN_EXTENT = 1e-4f;
// Bullet rounds box corners by the margin; small boxes get a margin in proportion.
constexpr float BOX_MARGIN = 0.04f;

std::unique_ptr<btCollisionShape> BuildBox(const BoxCollider& box, const Vector3& scale) {
    // A flat box of size (2, 2, 0) at scale 1 gets half extents (1, 1, 0.0001).
    const Vector3 half = glm::max(glm::abs(box.size() * scale) * 0.5f, Vector3(MIN_EXTENT));
    auto shape = std::make_unique<btBoxShape>(ToBullet(half));
    // A smallest half extent of 0.1 gets a margin of 0.02; from 0.2 upwards it stays at 0.04.
    shape->setMargin(std::min(BOX_MARGIN, 0.2f * std::min({half.x, half.y, half.z})));
    return shape;
}

std::unique_ptr<btCollisionShape> BuildSphere(const SphereCollider& sphere, const Vector3& scale) {
    const Vector3 s = glm::abs(scale);
    return std::make_unique<btSphereShape>(std::max(MIN_EXTENT, std::abs(sphere.radius()) * std::max({s.x, s.y, s.z})));
}

std::unique_ptr<btCollisionShape> BuildCapsule(const CapsuleCollider& capsule, const Vector3& scale) {
    const Vector3 s = glm::abs(scale);
    const int axis = static_cast<int>(capsule.direction());
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float radius = std::max(MIN_EXTENT, std::abs(capsule.radius()) * across);
    const float length = std::abs(capsule.height()) * s[axis];
    // Along Y with radius 0.5, height 2 and scale (2, 3, 1), the radius becomes 1, the length 6
    // and this distance 4. At scale (4, 1, 1) the radius is 2 but the length only 2, so the
    // distance is held at 0 and the capsule becomes a ball.
    const float between = std::max(0.0f, length - 2.0f * radius);  // Bullet's height is between the cap centres
    switch (capsule.direction()) {
        case CapsuleDirection::XAxis: return std::make_unique<btCapsuleShapeX>(radius, between);
        case CapsuleDirection::ZAxis: return std::make_unique<btCapsuleShapeZ>(radius, between);
        case CapsuleDirection::YAxis: break;
    }
    return std::make_unique<btCapsuleShape>(radius, between);
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const Collider& collider, const Vector3& worldScale) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) return BuildBox(*box, worldScale);
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) return BuildSphere(*sphere, worldScale);
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) return BuildCapsule(*capsule, worldScale);
    // A collider type without a builder gives null, which the caller has to expect.
    return nullptr;
}

float ShapeVolume(const btCollisionShape& shape) {
    constexpr float PI = std::numbers::pi_v<float>;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return 8.0f * half.x() * half.y() * half.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            return 4.0f / 3.0f * PI * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const float r = capsule.getRadius();
            // A cylinder between the cap centres plus the two caps, which make one ball; radius 1
            // and half height 2 give about 16.8.
            return PI * r * r * (2.0f * capsule.getHalfHeight() + 4.0f / 3.0f * r);
        }
        default: return 0.0f;
    }
}

}  // namespace engine::internal
