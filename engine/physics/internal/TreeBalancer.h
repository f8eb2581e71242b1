// Keeps the query world's AABB trees short. Bullet grows a tree by inserting one leaf at a time,
// which leaves long chains when many volumes come at once in a row (a scene being loaded, a
// track laid out along z); ray casts then walk far more nodes than they need. A tree is rebuilt
// top-down whenever it has grown by a quarter since its last rebuild, so a scene load costs a
// rebuild or two and single volumes coming and going cost nothing.
#pragma once

class btDbvtBroadphase;

namespace engine::internal {

class TreeBalancer {
public:
    void Balance(btDbvtBroadphase& broadphase);

private:
    int balancedLeaves_[2] = {0, 0};  // per tree of the broadphase: moving and resting volumes
};

}  // namespace engine::internal
