/*
 * Exposes a graphic's color and raycast flag to reflection and, on Awake, adds a RectTransform to
 * its object if none is found there.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/ExactComponent.h"

namespace engine {

void Graphic::Reflect(TypeBuilder& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return internal::ExactComponent<RectTransform>(gameObject()); }

void Graphic::Awake() {
    if (!rectTransform()) gameObject().AddComponent<RectTransform>();
}

}  // namespace engine
