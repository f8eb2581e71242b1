// Effects: the particle systems of the scene, as the fields of the engine's ParticleSystem.
// Bursts play once when the game plays them; waiting effects loop from the start.
#pragma once

#include "app/scenegen/JsonValues.h"

#include <vector>

namespace scenegen::effect {

/// The glitter around an ingredient waiting on the track.
Json Sparkle();
/// Flames on a burning ingredient; the stove plays and stops them.
Json IngredientFlames();
/// One colour of the pickup burst (its colour is set per ingredient by the game).
Json PickupBurst();
/// One colour of the burst when a hazard takes an ingredient.
Json LossBurst();
/// Crumbs flying from the mouth at a bite.
Json BiteCrumbs();
/// The puff of the burp.
Json BurpPuff();
/// Sparks where a blade strikes.
Json SlamSparks();
/// The blue flames of a gas stove, always burning.
Json StoveFlames();
/// Confetti of one colour; `spread` degrees of cone, `speed` and `gravity` shape the three kinds.
Json Confetti(const Rgba& colour, float spread, float speed, float gravity, bool destroyWhenDone);

/// Rainbow colours for the confetti templates.
std::vector<Rgba> Rainbow();

}  // namespace scenegen::effect
