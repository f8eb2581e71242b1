/*
 * Ties one Rigidbody component to a Bullet rigid body and carries poses, settings and velocities
 * between them. Rebuild assembles the compound shape from the solid colliders and puts the body
 * into the world; ApplySettings, Teleport and ApplyMotion push later changes in, and WriteBack
 * brings the result of a step out. Bullet places a body by its centre of mass, so `centerOfMass`
 * converts between that frame and the object's pose. Version numbers tell changes made outside
 * from those the simulation wrote itself.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/ColliderShape.h"
#include "engine/physics/internal/PhysicsState.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine::internal {

namespace {

// A body without solid volumes turns like a ball of radius 0.5.
constexpr float EMPTY_BODY_INERTIA = 0.1f;
constexpr float FRICTION = 0.6f;

// Gives 0 for a frozen axis and 1 for a free one: FreezePositionX alone yields (0, 1, 1), and
// multiplying a velocity by that clears only x.
btVector3 FreeAxes(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return {HasAll(set, x) ? 0.0f : 1.0f, HasAll(set, y) ? 0.0f : 1.0f, HasAll(set, z) ? 0.0f : 1.0f};
}

}  // namespace

BodyState::BodyState(Rigidbody& rb) : rigidbody(&rb) {
    btRigidBody::btRigidBodyConstructionInfo info(rb.SafeMass(), nullptr, &compound);
    info.m_friction = FRICTION;
    body = std::make_unique<btRigidBody>(info);
    // Keeps Bullet from giving the body the world's gravity, so that ApplySettings decides it for
    // each body.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bodies never sleep: the game moves them through transforms and switches volumes off under them.
    body->setActivationState(DISABLE_DEACTIVATION);
}

BodyState::~BodyState() = default;

bool BodyState::ReadObjectPose() {
    const Transform& t = rigidbody->transform();
    if (t.version() == transformVersion) return false;
    transformVersion = t.version();
    objectPose = ToBullet(t.position(), t.rotation());
    return true;
}

void BodyState::RemoveFrom(btDiscreteDynamicsWorld& world) {
    if (!inWorld) return;
    world.removeRigidBody(body.get());
    inWorld = false;
}

void BodyState::Rebuild(btDiscreteDynamicsWorld& world, const btVector3& gravity) {
    // Taken out first, because the shape, mass and collision group are about to change, and the
    // group is only given when a body is added.
    RemoveFrom(world);
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

    if (!(rigidbody->mass() > 0.0f))
        Log::Warning("The rigid body of " + rigidbody->name() + " has a mass that is not above zero; it weighs 1.");
    mass = rigidbody->mass();
    kinematic = rigidbody->isKinematic();
    float totalVolume = 0;
    for (const ColliderState* s : solids) totalVolume += ShapeVolume(*s->shape);
    std::vector<btScalar> masses;
    const float weight = rigidbody->SafeMass();
    for (const ColliderState* s : solids) {
        compound.addChildShape(s->inBody, s->shape.get());
        // Mass is shared by volume: volumes 1 and 3 in a body of mass 8 get 2 and 6. When no shape
        // has volume, the shares are equal.
        masses.push_back(totalVolume > 0 ? weight * ShapeVolume(*s->shape) / totalVolume
                                         : weight / static_cast<float>(solids.size()));
    }

    btVector3 inertia(EMPTY_BODY_INERTIA, EMPTY_BODY_INERTIA, EMPTY_BODY_INERTIA);
    inertia *= weight;
    centerOfMass.setIdentity();
    if (!solids.empty()) {
        compound.calculatePrincipalAxisTransform(masses.data(), centerOfMass, inertia);
        const btTransform toPrincipal = centerOfMass.inverse();
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            compound.updateChildTransform(i, toPrincipal * solids[static_cast<size_t>(i)]->inBody, false);
        compound.recalculateLocalAabb();
    }

    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    body->setMassProps(kinematic ? 0.0f : weight, kinematic ? btVector3(0, 0, 0) : inertia);
    body->updateInertiaTensor();
    const btTransform pose = objectPose * centerOfMass;
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    if (kinematic) world.addRigidBody(body.get(), KINEMATIC_GROUP, DYNAMIC_GROUP);
    else world.addRigidBody(body.get(), DYNAMIC_GROUP, DYNAMIC_GROUP | KINEMATIC_GROUP | FIXED_GROUP);
    inWorld = true;
    needsRebuild = false;
    // Must follow setMassProps, as Bullet's setGravity works out the force from the mass in place.
    ApplySettings(gravity);
}

void BodyState::ApplySettings(const btVector3& gravity) {
    using C = RigidbodyConstraints;
    const C set = rigidbody->constraints();
    freeLinear = FreeAxes(set, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
    freeAngular = FreeAxes(set, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
    body->setLinearFactor(freeLinear);
    body->setAngularFactor(freeAngular);
    body->setGravity(rigidbody->useGravity() && !kinematic ? gravity : btVector3(0, 0, 0));
    // The factors only filter what the solver adds; motion already under way stops here.
    body->setLinearVelocity(body->getLinearVelocity() * freeLinear);
    body->setAngularVelocity(body->getAngularVelocity() * freeAngular);
    settingsVersion = rigidbody->settingsVersion_;
}

void BodyState::Teleport(btDiscreteDynamicsWorld& world) {
    // An unrotated object at (5, 0, 0) with its centre of mass at (0, 1, 0) puts the body at (5,
    // 1, 0).
    const btTransform pose = objectPose * centerOfMass;
    body->setWorldTransform(pose);
    // A kinematic body keeps its previous pose there, so that the step gives it the velocity
    // with which it pushes dynamic bodies.
    if (!kinematic) body->setInterpolationWorldTransform(pose);
    world.updateSingleAabb(body.get());
}

void BodyState::ApplyMotion(float dt) {
    Rigidbody& rb = *rigidbody;
    if (!kinematic) {
        // Both velocities are copied even if only one was set; the other still holds what
        // WriteBack last stored. Pending changes come afterwards, so they add to the new velocity
        // instead of being overwritten.
        if (rb.velocityVersion_ != velocityVersion) {
            body->setLinearVelocity(ToBullet(rb.velocity_) * freeLinear);
            body->setAngularVelocity(ToBullet(rb.angularVelocity_) * freeAngular);
        }
        const btVector3 change = ToBullet(rb.pendingAcceleration_ * dt + rb.pendingVelocityChange_) * freeLinear;
        body->setLinearVelocity(body->getLinearVelocity() + change);
    }
    // Done for kinematic bodies too, so that requests made meanwhile do not take effect if the
    // body turns dynamic later.
    velocityVersion = rb.velocityVersion_;
    rb.pendingAcceleration_ = Vector3(0.0f);
    rb.pendingVelocityChange_ = Vector3(0.0f);
}

void BodyState::WriteBack() {
    if (kinematic) return;
    Rigidbody& rb = *rigidbody;
    const btTransform pose = body->getWorldTransform() * centerOfMass.inverse();
    Transform& t = rb.transform();
    if (!(pose == objectPose)) {
        objectPose = pose;
        t.SetPosition(FromBullet(pose.getOrigin()));
        t.SetRotation(FromBullet(pose.getRotation()));
    }
    // Read after the writes above, so that ReadObjectPose does not take the simulation's own move
    // for one from outside.
    transformVersion = t.version();
    rb.velocity_ = FromBullet(body->getLinearVelocity());
    rb.angularVelocity_ = FromBullet(body->getAngularVelocity());
}

}  // namespace engine::internal
