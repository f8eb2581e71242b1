// Trigger contacts: which pairs of volumes overlap after a step, and which of them began in it.
// Pairs are gathered from the query world after the step, never from inside the solver, and
// kept sorted by the creation ids of their volumes so that delivery order is stable.
#pragma once

#include "engine/core/Object.h"
#include "engine/physics/internal/PhysicsState.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <cstdint>
#include <utility>
#include <vector>

class btCollisionWorld;

namespace engine::internal {

/// A pair that began to overlap: `first` is the volume made first. The bodies are those the
/// volumes belonged to when the contact was found.
struct TriggerContact {
    Ref<Collider> first;
    Ref<Collider> second;
    Ref<Rigidbody> firstBody;
    Ref<Rigidbody> secondBody;
};

/// True when the two volumes may form a trigger contact: a trigger on at least one side, a body
/// on at least one side, and not both of the same body.
bool CanTouch(const ColliderState& a, const ColliderState& b);

/// Keeps the query world's broadphase from pairing volumes that can never form a contact, so
/// that static volumes cost nothing while nothing comes near them.
class TriggerPairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

class TriggerTracker {
public:
    /// Finds the pairs that overlap now and appends those that did not at the previous call.
    void Update(btCollisionWorld& queryWorld, std::vector<TriggerContact>& began);
    /// Ends every pair of this collider (it left the world), so that it can enter again.
    void Forget(uint64_t colliderId);

private:
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct Overlap {
        PairKey key;
        const ColliderState* first;
        const ColliderState* second;
        bool operator<(const Overlap& o) const { return key < o.key; }
    };
    void CollectOverlaps(btCollisionWorld& queryWorld);

    std::vector<PairKey> touching_;  // sorted
    std::vector<PairKey> nextTouching_;  // scratch, reused between steps
    std::vector<Overlap> overlaps_;  // scratch, reused between steps
};

}  // namespace engine::internal
