/*
 * Finds the first enabled settings component, or nullptr when none is enabled.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/GameObject.h"

namespace engine {

const RenderSettings* RenderSettings::Find() {
    for (RenderSettings* s : FindObjectsOfType<RenderSettings>())
        if (s->enabled()) return s;
    return nullptr;
}

}  // namespace engine
