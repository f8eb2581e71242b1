#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/Messages.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

PhysicsWorld* CurrentWorld() {
    Engine& engine = Engine::Current();
    // Ray casts come by the thousand; subsystems stay as long as their engine, so the one found is kept.
    static uint64_t foundEngine = 0;
    static PhysicsWorld* found = nullptr;
    if (foundEngine == engine.id() && found) return found;
    if (PhysicsWorld* world = engine.GetSubsystem<PhysicsWorld>()) {
        foundEngine = engine.id();
        found = world;
        return world;
    }
    static uint64_t reportedEngine = 0;
    if (reportedEngine != engine.id()) {
        reportedEngine = engine.id();
        Log::Error("Physics is used, but the engine has no PhysicsWorld; add one with AddSubsystem<PhysicsWorld>().");
    }
    return nullptr;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           int layerMask) {
    PhysicsWorld* world = CurrentWorld();
    return world ? world->Raycast(origin, direction, maxDistance, layerMask) : std::nullopt;
}

Vector3 Physics::gravity() {
    PhysicsWorld* world = CurrentWorld();
    return world ? world->gravity() : PhysicsWorld::DEFAULT_GRAVITY;
}

void Physics::SetGravity(const Vector3& value) {
    if (PhysicsWorld* world = CurrentWorld()) world->SetGravity(value);
}

void RegisterPhysicsTypes() { RegisterTypes<BoxCollider, SphereCollider, CapsuleCollider, Rigidbody>(); }

}  // namespace engine
