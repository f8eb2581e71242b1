/*
 * Registers the game's service components with the engine in one call.
 */
#include "game/services/ServiceTypes.h"

#include "game/services/DeveloperOverlays.h"
#include "game/services/FacebookAnalytics.h"
#include "game/services/GlobalObjectFogController.h"
#include "game/services/ObjectFogController.h"
#include "game/services/PerformanceCounter.h"

#include "engine/core/Messages.h"

void RegisterServiceTypes() {
    // FogParameters is absent because its constructor is protected: it serves as a base and is not
    // created on its own.
    engine::RegisterTypes<FacebookAnalytics, PerformanceCounter, ObjectFogController, GlobalObjectFogController,
                          DeveloperOverlays>();
}
