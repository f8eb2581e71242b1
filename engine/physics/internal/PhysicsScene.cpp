#include "engine/physics/internal/PhysicsScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/ColliderShape.h"
#include "engine/physics/internal/Depenetration.h"
#include "engine/physics/internal/RayQuery.h"

#include <algorithm>
#include <cmath>

namespace engine::internal {

btDefaultCollisionConstructionInfo PhysicsScene::SizedPools() {
    constexpr int POOL_SIZE = 256;
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = POOL_SIZE;
    info.m_defaultMaxCollisionAlgorithmPoolSize = POOL_SIZE;
    return info;
}

namespace {

// Rays longer than this are cut; the broadphase works in single precision.
constexpr float MAX_RAY_LENGTH = 1e5f;
constexpr float FRICTION = 0.6f;
// A volume that moves has its place in the query world's tree stretched ahead of it by its own
// size, so that the runner and what it carries, which move at every step, are re-placed in the
// tree and searched for new pairs every few steps rather than at each one. The dynamics world
// keeps Bullet's default: its contact pairs, kept from step to step, shape what it simulates.
constexpr float QUERY_PREDICTION = 2.0f;

Matrix4x4 LocalMatrix(const Transform& t) {
    return glm::translate(Matrix4x4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Matrix4x4(1.0f), t.localScale());
}

// The volume's place in the frame of the body's object, built from local values only so that
// it stays exactly the same while the body moves.
btTransform PoseInBody(const Collider& c, const Transform& bodyObject) {
    Matrix4x4 chain(1.0f);
    Quaternion turn = IdentityRotation();
    for (const Transform* t = &c.transform(); t && t != &bodyObject; t = t->parent()) {
        chain = LocalMatrix(*t) * chain;
        turn = t->localRotation() * turn;
    }
    const Vector4 centre = glm::scale(Matrix4x4(1.0f), bodyObject.lossyScale()) * chain * Vector4(c.center(), 1.0f);
    return ToBullet(Vector3(centre), turn);
}

btTransform WorldPose(const Collider& c) {
    const Transform& t = c.transform();
    return ToBullet(t.TransformPoint(c.center()), t.rotation());
}

}  // namespace

PhysicsScene::PhysicsScene(const Vector3& gravity) : gravity_(gravity) {
    query_.getPairCache()->setOverlapFilterCallback(&pairFilter_);
    queryBroadphase_.setVelocityPrediction(QUERY_PREDICTION);
    // Every object is placed by hand when it moves; nothing needs refreshing in bulk.
    dynamics_.setForceUpdateAllAabbs(false);
}

PhysicsScene::~PhysicsScene() {
    for (auto& s : colliders_) {
        Detach(*s);
        s->collider->physicsState_ = nullptr;
    }
    for (auto& b : bodies_) {
        b->RemoveFrom(dynamics_);
        b->rigidbody->physicsState_ = nullptr;
    }
}

// ---- registration ----------------------------------------------------------------------------

void PhysicsScene::Add(Collider& collider) {
    if (collider.physicsState_) return;
    auto s = std::make_unique<ColliderState>();
    s->collider = &collider;
    s->transform = &collider.transform();
    s->id = collider.GetInstanceID();
    s->volume.setUserPointer(s.get());
    collider.physicsState_ = s.get();
    colliders_.push_back(std::move(s));
    InvalidateQueries();
}

void PhysicsScene::Remove(Collider& collider) {
    ColliderState* s = collider.physicsState_;
    if (!s) return;
    Detach(*s);
    triggers_.Forget(s->id);
    collider.physicsState_ = nullptr;
    std::erase_if(colliders_, [s](const auto& p) { return p.get() == s; });
    InvalidateQueries();
}

void PhysicsScene::Add(Rigidbody& rb) {
    if (rb.physicsState_) return;
    if (bodyByObject_.contains(&rb.gameObject())) {
        Log::Warning("The object " + rb.gameObject().name() + " has two rigid bodies; the second one is ignored.");
        return;
    }
    auto b = std::make_unique<BodyState>(rb);
    rb.physicsState_ = b.get();
    rb.pendingAcceleration_ = rb.pendingVelocityChange_ = Vector3(0.0f);
    bodyByObject_[&rb.gameObject()] = b.get();
    bodies_.push_back(std::move(b));
    ++bodyGeneration_;
    InvalidateQueries();
}

void PhysicsScene::Remove(Rigidbody& rb) {
    BodyState* b = rb.physicsState_;
    if (!b) return;
    for (auto& s : colliders_) {
        if (s->body != b) continue;
        Detach(*s);
        s->body = nullptr;
    }
    b->RemoveFrom(dynamics_);
    bodyByObject_.erase(&rb.gameObject());
    rb.physicsState_ = nullptr;
    std::erase_if(bodies_, [b](const auto& p) { return p.get() == b; });
    ++bodyGeneration_;
    InvalidateQueries();
}

void PhysicsScene::SetGravity(const Vector3& value) {
    gravity_ = value;
    for (auto& b : bodies_)
        if (b->inWorld) b->ApplySettings(ToBullet(value));
}

// ---- volumes ---------------------------------------------------------------------------------

BodyState* PhysicsScene::FindOwner(const Collider& collider) const {
    if (bodyByObject_.empty()) return nullptr;
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        auto it = bodyByObject_.find(&t->gameObject());
        if (it != bodyByObject_.end()) return it->second;
    }
    return nullptr;
}

BodyState* PhysicsScene::OwnerOf(ColliderState& s) {
    const uint64_t hierarchy = Transform::hierarchyGeneration();
    if (s.ownerBodyGeneration != bodyGeneration_ || s.ownerHierarchyGeneration != hierarchy) {
        s.owner = FindOwner(*s.collider);
        s.ownerBodyGeneration = bodyGeneration_;
        s.ownerHierarchyGeneration = hierarchy;
    }
    return s.owner;
}

void PhysicsScene::SyncColliders(SyncPoint point) {
    for (auto& s : colliders_) {
        if (UpToDate(*s)) continue;
        if (point == SyncPoint::BeforeStep && OnlyMovedInQueryWorld(*s)) continue;
        SyncCollider(*s);
    }
}

bool PhysicsScene::UpToDate(const ColliderState& s) const {
    const Collider& c = *s.collider;
    return s.inWorlds && c.IsAlive() && s.transform->version() == s.transformVersion &&
           c.shapeVersion() == s.shapeVersion && bodyGeneration_ == s.bodyGeneration;
}

// A trigger volume lives in the query world only, which nothing reads between the two syncs of
// a step. Whatever would take it out or put it back in (a new shape or scale, a new owner, its
// end) is still done before the step, so that Bullet meets the same objects in the same order.
bool PhysicsScene::OnlyMovedInQueryWorld(ColliderState& s) {
    const Collider& c = *s.collider;
    return s.inWorlds && s.trigger && c.isTrigger() && c.IsAlive() && c.shapeVersion() == s.shapeVersion &&
           bodyGeneration_ == s.bodyGeneration && OwnerOf(s) == s.body && s.transform->lossyScale() == s.scale;
}

void PhysicsScene::SyncCollider(ColliderState& s) {
    const Collider& c = *s.collider;
    if (!c.IsAlive()) {  // its destruction waits for the end of the frame; it takes no part meanwhile
        Detach(s);
        return;
    }
    const Transform& t = *s.transform;
    if (const std::string problem = c.BoundsProblem(); !problem.empty()) {
        Detach(s);
        if (!s.outOfBounds)
            Log::Error("The collider of " + c.gameObject().name() + " is left out of physics: " + problem);
        s.outOfBounds = true;
        return;
    }
    s.outOfBounds = false;
    const Vector3 scale = t.lossyScale();
    BodyState* owner = OwnerOf(s);
    const bool reshape = !s.shape || c.shapeVersion() != s.shapeVersion || scale != s.scale;
    if (reshape || !s.inWorlds || owner != s.body || c.isTrigger() != s.trigger) {
        // Taking the volume out and back in also drops its broadphase pairs, which were chosen
        // for the old owner and trigger flag.
        Detach(s);
        if (reshape) {
            s.shape = BuildShape(c, scale);
            s.scale = scale;
        }
        s.body = owner;
        s.trigger = c.isTrigger();
        PlaceVolume(s);
        Attach(s);
    } else {
        PlaceVolume(s);
    }
    s.transformVersion = t.version();
    s.shapeVersion = c.shapeVersion();
    s.bodyGeneration = bodyGeneration_;
}

void PhysicsScene::PlaceVolume(ColliderState& s) {
    const btTransform pose = WorldPose(*s.collider);
    s.volume.setWorldTransform(pose);
    if (s.inWorlds) query_.updateSingleAabb(&s.volume);
    if (s.fixedSolid) {
        s.fixedSolid->setWorldTransform(pose);
        dynamics_.updateSingleAabb(s.fixedSolid.get());
    }
    if (s.body && !s.trigger) {
        const btTransform inBody = PoseInBody(*s.collider, s.body->rigidbody->transform());
        if (!(inBody == s.inBody)) {
            s.inBody = inBody;
            s.body->needsRebuild = true;
        }
    }
}

void PhysicsScene::Attach(ColliderState& s) {
    if (!s.shape) return;
    s.volume.setCollisionShape(s.shape.get());
    query_.addCollisionObject(&s.volume);
    if (!s.trigger && s.body) {
        s.body->solids.push_back(&s);
        s.body->needsRebuild = true;
    } else if (!s.trigger) {
        s.fixedSolid = std::make_unique<btCollisionObject>();
        s.fixedSolid->setCollisionShape(s.shape.get());
        s.fixedSolid->setWorldTransform(s.volume.getWorldTransform());
        s.fixedSolid->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        s.fixedSolid->setFriction(FRICTION);
        // Asleep, the step does not refresh its bounds (it is placed by hand when its object moves);
        // bodies never sleep, so they still meet it.
        s.fixedSolid->setActivationState(ISLAND_SLEEPING);
        dynamics_.addCollisionObject(s.fixedSolid.get(), FIXED_GROUP, DYNAMIC_GROUP);
    }
    s.inWorlds = true;
}

void PhysicsScene::Detach(ColliderState& s) {
    if (!s.inWorlds) return;
    query_.removeCollisionObject(&s.volume);
    if (s.fixedSolid) {
        dynamics_.removeCollisionObject(s.fixedSolid.get());
        s.fixedSolid.reset();
    }
    if (s.body && !s.trigger) {
        // Out of the compound at once, so that it never holds a shape that is about to go.
        s.body->compound.removeChildShape(s.shape.get());
        std::erase(s.body->solids, &s);
        s.body->needsRebuild = true;
    }
    s.inWorlds = false;
}

// ---- bodies ----------------------------------------------------------------------------------

void PhysicsScene::SyncBodies(float dt) {
    const btVector3 gravity = ToBullet(gravity_);
    teleported_.clear();
    for (auto& b : bodies_) {
        const Rigidbody& rb = *b->rigidbody;
        const bool moved = b->ReadObjectPose();
        if (rb.settingsVersion_ != b->settingsVersion) {
            if (rb.mass() != b->mass || rb.isKinematic() != b->kinematic) b->needsRebuild = true;
            else b->ApplySettings(gravity);
        }
        if (b->needsRebuild) b->Rebuild(dynamics_, gravity);
        else if (moved) b->Teleport(dynamics_);
        if (moved && b->dynamic() && !b->solids.empty()) teleported_.push_back(b.get());
        b->ApplyMotion(dt);
    }
    // After every body has been placed, so that each is pushed out of where the others now stand.
    for (BodyState* b : teleported_) PushOutOfSolids(dynamics_, *b->body, b->freeLinear);
}

void PhysicsScene::WriteBackBodies() {
    for (auto& b : bodies_)
        if (b->inWorld) b->WriteBack();
}

// ---- the step --------------------------------------------------------------------------------

void PhysicsScene::Step(float dt) {
    ++stepCount_;
    SyncColliders(SyncPoint::BeforeStep);
    SyncBodies(dt);
    dynamics_.stepSimulation(dt, 0, dt);  // no substeps: exactly one step of dt
    WriteBackBodies();
    SyncColliders(SyncPoint::AfterStep);  // also the volumes of bodies that moved
    MarkQueriesSynced();
    triggers_.Update(query_, began_);
    queryTrees_.Balance(queryBroadphase_);  // after the pair search, which moves resting volumes between trees
}

// ---- queries ---------------------------------------------------------------------------------

void PhysicsScene::MarkQueriesSynced() {
    syncedFrame_ = Engine::Current().time().frameCount;
    syncedStep_ = stepCount_;
}

void PhysicsScene::SyncForQueries() {
    if (syncedFrame_ == Engine::Current().time().frameCount && syncedStep_ == stepCount_) return;
    SyncColliders(SyncPoint::AfterStep);
    MarkQueriesSynced();
    queryTrees_.Balance(queryBroadphase_);
}

std::optional<RaycastHit> PhysicsScene::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                int layerMask) {
    const float length = glm::length(direction);
    if (!(maxDistance > 0) || !(length > 0) || !std::isfinite(length)) return std::nullopt;
    SyncForQueries();
    const Vector3 unit = direction / length;
    const float reach = std::min(maxDistance, MAX_RAY_LENGTH);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * reach);
    LayerMaskedRay hit(from, to, layerMask);
    query_.rayTest(from, to, hit);
    if (!hit.hasHit()) return std::nullopt;

    const ColliderState& s = StateOf(*hit.m_collisionObject);
    RaycastHit out;
    out.collider = s.collider;
    out.distance = hit.m_closestHitFraction * reach;
    out.point = origin + unit * out.distance;
    out.normal = FromBullet(hit.m_hitNormalWorld);
    if (s.body) {
        out.rigidbody = s.body->rigidbody;
        out.transform = &s.body->rigidbody->transform();
    } else {
        out.transform = &s.collider->transform();
    }
    return out;
}

}  // namespace engine::internal
