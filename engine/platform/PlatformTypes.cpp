/*
 * Hands the component type AttributionHost to the engine's type registration.
 */
#include "engine/platform/PlatformTypes.h"

#include "engine/core/Messages.h"
#include "engine/platform/Attribution.h"

namespace engine {

void RegisterPlatformTypes() { RegisterTypes<AttributionHost>(); }

}  // namespace engine
