// Effects: the recipe of every synthesised sound effect of the game. Each returns the clip at
// its natural level; the sound bank normalises and writes it.
#pragma once

#include "app/sounds/Signal.h"

namespace sounds {

/// A soft click-pop for a tap on a button.
Samples Button();
/// A short rising whoosh with sparkles, for the order sliding into place.
Samples Fill();
/// A bright three-note chime for a completed order line.
Samples ChallangeComplete();
/// A round upward pop for an ingredient taken onto the skewer.
Samples IngredientCollect();
/// A swish ending in a chop, for an ingredient lost to a hazard.
Samples Snatch();
/// A sizzle that loops seamlessly (its end runs into its start).
Samples Burn();
/// A descending "sad trombone" phrase.
Samples GameOver();
/// One of three crunchy bites, `variant` 0 to 2.
Samples Bite(int variant);
/// A comic burp.
Samples Burp();
/// A short happy fanfare.
Samples LevelComplete();
/// A sparkling reveal for a newly unlocked ingredient.
Samples IngredientUnlock();
/// A knife blade's short chop on a board, with a brief glint of steel.
Samples KnifeChop();
/// A spatula's flat, bright slap.
Samples SpatulaSlap();

}  // namespace sounds
