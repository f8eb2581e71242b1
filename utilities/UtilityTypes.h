// The component types of the TALVOR utility library, by the names scene files use.
#pragma once

namespace TALVOR {

/// Registers CoinAnimator, ItemManager, ParticleManager, DeveloperOptions, Timer and FPSCounter.
void RegisterUtilityTypes();

}  // namespace TALVOR
