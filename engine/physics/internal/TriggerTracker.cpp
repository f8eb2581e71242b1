/*
 * Turns overlaps in the query world into the trigger contacts that are new since the last update.
 * Each update gathers the touching pairs as sorted id keys, reports those absent from the previous
 * set, then keeps the new set for the next comparison. The broadphase filter and the gathering
 * share one rule for which volumes may touch.
 */
#include "engine/physics/internal/TriggerTracker.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <algorithm>

namespace engine::internal {

namespace {

const ColliderState& StateOf(const btBroadphaseProxy& proxy) {
    return internal::StateOf(*static_cast<const btCollisionObject*>(proxy.m_clientObject));
}

// A manifold can hold points that are still apart, so only a negative distance counts; exact
// touching at 0 does not.
bool Overlaps(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() < 0) return true;
    return false;
}

Rigidbody* BodyOf(const ColliderState& s) { return s.body ? s.body->rigidbody : nullptr; }

}  // namespace

// Two volumes without a body fail the last test too, as both owners are null.
bool CanTouch(const ColliderState& a, const ColliderState& b) {
    return (a.trigger || b.trigger) && (a.body || b.body) && a.body != b.body;
}

bool TriggerPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return CanTouch(StateOf(*a), StateOf(*b));
}

void TriggerTracker::CollectOverlaps(btCollisionWorld& queryWorld) {
    btDispatcher& dispatcher = *queryWorld.getDispatcher();
    // Contact points kept from earlier steps are only estimates; each step asks afresh.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) dispatcher.getManifoldByIndexInternal(i)->clearManifold();
    btBroadphaseInterface& broadphase = *queryWorld.getBroadphase();
    broadphase.calculateOverlappingPairs(&dispatcher);
    dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), queryWorld.getDispatchInfo(), &dispatcher);

    overlaps_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        if (!Overlaps(m)) continue;
        const ColliderState* a = &internal::StateOf(*m.getBody0());
        const ColliderState* b = &internal::StateOf(*m.getBody1());
        if (!CanTouch(*a, *b)) continue;
        // The lower id goes first, so a pair has one key whichever way Bullet reports it: 7 and 3
        // give {3, 7}.
        if (b->id < a->id) std::swap(a, b);
        overlaps_.push_back({{a->id, b->id}, a, b});
    }
    // Update copies the keys in this order, and its binary search in the next update depends on
    // it.
    std::sort(overlaps_.begin(), overlaps_.end());
}

void TriggerTracker::Update(btCollisionWorld& queryWorld, std::vector<TriggerContact>& began) {
    CollectOverlaps(queryWorld);
    std::vector<PairKey>& now = nextTouching_;
    now.clear();
    for (const Overlap& o : overlaps_) {
        now.push_back(o.key);
        if (!std::binary_search(touching_.begin(), touching_.end(), o.key))
            began.push_back({o.first->collider, o.second->collider, BodyOf(*o.first), BodyOf(*o.second)});
    }
    touching_.swap(now);
}

// A collider that is removed and added again under the same id can then begin its contacts anew.
// Erasing leaves the remaining keys sorted.
void TriggerTracker::Forget(uint64_t colliderId) {
    std::erase_if(touching_, [colliderId](const PairKey& k) { return k.first == colliderId || k.second == colliderId; });
}

}  // namespace engine::internal
