// The one camera shake and haptic pulse of every hazard hit.
#pragma once

/// Shakes the camera (magnitude 5, roughness 7.5, no fade-in, 0.75 s fade-out), then plays the
/// medium impact haptic.
void PlayHazardHit();
