#include "engine/core/Object.h"

namespace engine {

namespace detail {
void Release(LifeAnchor* anchor) {
    if (--anchor->refs == 0) delete anchor;
}
}  // namespace detail

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : anchor_(new detail::LifeAnchor{this, 1}), id_(g_nextInstanceId++) {}

Object::~Object() {
    anchor_->target = nullptr;
    detail::Release(anchor_);
}

}  // namespace engine
