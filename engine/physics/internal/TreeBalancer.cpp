#include "engine/physics/internal/TreeBalancer.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>

namespace engine::internal {

namespace {
constexpr int MIN_GROWTH = 16;
// Below this many leaves a subtree is paired bottom-up, which costs the square of its size.
constexpr int BOTTOM_UP_BELOW = 8;
}  // namespace

void TreeBalancer::Balance(btDbvtBroadphase& broadphase) {
    for (int i = 0; i < 2; ++i) {
        btDbvt& tree = broadphase.m_sets[i];
        int& balanced = balancedLeaves_[i];
        balanced = std::min(balanced, tree.m_leaves);  // leaves that left count from the smaller tree
        if (tree.m_leaves < balanced + std::max(MIN_GROWTH, balanced / 4)) continue;
        tree.optimizeTopDown(BOTTOM_UP_BELOW);
        balanced = tree.m_leaves;
    }
}

}  // namespace engine::internal
