/*
 * Hands the library's component classes to the engine's type registry in one call; a further
 * component needs its header here and its name in that list.
 */
#include "utilities/UtilityTypes.h"

#include "utilities/CoinAnimator.h"
#include "utilities/DeveloperOptions.h"
#include "utilities/FPSCounter.h"
#include "utilities/ItemManager.h"
#include "utilities/ParticleManager.h"
#include "utilities/Timer.h"

#include "engine/core/Messages.h"

namespace TALVOR {

void RegisterUtilityTypes() {
    engine::RegisterTypes<CoinAnimator, ItemManager, ParticleManager, DeveloperOptions, Timer, FPSCounter>();
}

}  // namespace TALVOR
