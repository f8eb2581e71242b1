// The component types of the game's services, by the names scene files use.
#pragma once

/// Registers FacebookAnalytics, PerformanceCounter, ObjectFogController,
/// GlobalObjectFogController and DeveloperOverlays.
void RegisterServiceTypes();
