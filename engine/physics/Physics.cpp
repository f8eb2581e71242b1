/*
 * Forwards static calls to the current engine's PhysicsWorld, looked up anew on each call, so no
 * world pointer is kept here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/Messages.h"
#include "engine/core/internal/SubsystemLookup.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// May return null, so callers must test the result before use.
PhysicsWorld* CurrentWorld() {
    // Ray casts come by the thousand.
    return internal::FindKeptSubsystemOrReport<PhysicsWorld>(
        "Physics is used, but the engine has no PhysicsWorld; add one with AddSubsystem<PhysicsWorld>().");
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           int layerMask) {
    PhysicsWorld* world = CurrentWorld();
    // An empty result means either a miss or no world; callers can't tell which.
    return world ? world->Raycast(origin, direction, maxDistance, layerMask) : std::nullopt;
}

Vector3 Physics::gravity() {
    PhysicsWorld* world = CurrentWorld();
    return world ? world->gravity() : PhysicsWorld::DEFAULT_GRAVITY;
}

void Physics::SetGravity(const Vector3& value) {
    // Without a world the value is dropped, not stored: after SetGravity({0, -20, 0}), gravity()
    // still gives -9.81 for y.
    if (PhysicsWorld* world = CurrentWorld()) world->SetGravity(value);
}

// A new component type must join this list before scene files can load it.
void RegisterPhysicsTypes() { RegisterTypes<BoxCollider, SphereCollider, CapsuleCollider, Rigidbody>(); }

}  // namespace engine
