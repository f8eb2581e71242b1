/*
 * Gives each object a process-wide id and a counted anchor that can outlive it, so remaining
 * holders find a null target.
 */
#include "engine/core/Object.h"

namespace engine {

namespace internal {
void Release(LifeAnchor* anchor) {
    if (--anchor->refs == 0) delete anchor;
}
}  // namespace internal

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : anchor_(new internal::LifeAnchor{this, 1}), id_(g_nextInstanceId++) {}

Object::~Object() {
    // Must precede Release, which may delete the anchor.
    anchor_->target = nullptr;
    internal::Release(anchor_);
}

}  // namespace engine
