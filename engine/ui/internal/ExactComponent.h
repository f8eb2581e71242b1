// Lookups of the UI's own leaf component types by their reflection record, which the layout
// walks do many times a frame; a type check by record is far cheaper than a dynamic_cast.
#pragma once

#include "engine/core/GameObject.h"

namespace engine::internal {

/// The first live component of exactly type T (T has no subclasses) on `go`, or nullptr.
template <class T>
T* ExactComponent(const GameObject& go) {
    const TypeInfo& wanted = TypeOf<T>();
    for (const auto& c : go.components())
        if (&c->GetType() == &wanted && c->IsAlive()) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace engine::internal
