/*
 * Runs the physics step for one engine and tells components about trigger contacts, leaving the
 * simulation itself to the PhysicsScene it owns. Colliders and bodies come in through Add, either
 * from their own OnEnable or from the scan made in the constructor, and go out through Remove.
 * FixedStep advances the scene first and only then delivers the contacts that began, so handlers
 * run after the simulation has moved.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine {

namespace {

bool TakesPart(const Collider* c) { return c && c->isActiveAndEnabled(); }

void SendTriggerEnter(GameObject& target, Collider& other) {
    // A step may add or remove components of the object; only those there now are told.
    std::vector<Ref<Component>> components;
    components.reserve(target.components().size());
    for (const auto& c : target.components()) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        // Checked again just before each call, since an earlier handler may have destroyed or
        // disabled this component, or destroyed `other`.
        if (c && c->isActiveAndEnabled() && other.IsAlive()) c->OnTriggerEnter(other);
    }
}

// The side's own object first, then the object of the body it belongs to.
void NotifySide(Collider& self, Rigidbody* body, Collider& other) {
    SendTriggerEnter(self.gameObject(), other);
    // A collider on a child of the body's object tells both objects; one on the body's own object
    // tells it only once.
    if (body && &body->gameObject() != &self.gameObject()) SendTriggerEnter(body->gameObject(), other);
}

}  // namespace

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<internal::PhysicsScene>(DEFAULT_GRAVITY)) {
    // Relies on scene_, which the initializer has already built, since adopting objects calls Add.
    AdoptObjectsInPlay();
}

// Defined here, where PhysicsScene is a complete type, because unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::AdoptObjectsInPlay() {
    ForEachLoadedObject([this](GameObject& go) {
        if (!go.activeInHierarchy()) return;
        for (const auto& c : go.components()) {
            if (!c->IsAlive() || !c->enabled()) continue;
            if (auto* collider = dynamic_cast<Collider*>(c.get())) Add(*collider);
            else if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) Add(*rb);
        }
    });
}

const Vector3& PhysicsWorld::gravity() const { return scene_->gravity(); }
void PhysicsWorld::SetGravity(const Vector3& value) { scene_->SetGravity(value); }

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                int layerMask) {
    return scene_->Raycast(origin, direction, maxDistance, layerMask);
}

void PhysicsWorld::FixedStep(float dt) {
    scene_->Step(dt);
    DeliverTriggerContacts();
}

void PhysicsWorld::DeliverTriggerContacts() {
    for (const internal::TriggerContact& contact : scene_->TakeBeganContacts()) {
        Collider* first = contact.first.Get();
        Collider* second = contact.second.Get();
        // An earlier contact's step may have switched either side off.
        if (!TakesPart(first) || !TakesPart(second)) continue;
        NotifySide(*first, contact.firstBody.Get(), *second);
        NotifySide(*second, contact.secondBody.Get(), *first);
    }
}

void PhysicsWorld::Add(Collider& collider) { scene_->Add(collider); }
void PhysicsWorld::Remove(Collider& collider) { scene_->Remove(collider); }
void PhysicsWorld::Add(Rigidbody& body) { scene_->Add(body); }
void PhysicsWorld::Remove(Rigidbody& body) { scene_->Remove(body); }

}  // namespace engine
