#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/ExactComponent.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return ui_internal::ExactComponent<RectTransform>(gameObject()); }

void Graphic::Awake() {
    if (!rectTransform())
        Log::Warning(fmt::format("{}: a {} needs a RectTransform on its object; it is not drawn.", name(),
                                 GetType().name));
}

}  // namespace engine
