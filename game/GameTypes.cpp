/*
 * Hands the registration of component types to the engine's core registration.
 */
#include "game/GameTypes.h"

#include "engine/core/Messages.h"

namespace game {
void RegisterGameTypes() { engine::RegisterCoreTypes(); }
}  // namespace game
