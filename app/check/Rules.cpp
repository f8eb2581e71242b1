/*
 * Puts each content check beside the short name it goes by, in one table that a caller can walk
 * without knowing the checks.
 */
#include "app/check/Rules.h"

namespace check {

const std::vector<Rule>& AllRules() {
    // Built on the first call and shared by later ones, so the returned reference stays good for
    // the rest of the run. A check declared in Rules.h takes part only if it has a row here.
    static const std::vector<Rule> rules = {
        {"load errors", CheckLoadErrors},
        {"managers", CheckManagers},
        {"levels", CheckLevels},
        {"level looks", CheckLevelLooks},
        {"heads", CheckHeads},
        {"orders", CheckOrders},
        {"voices", CheckVoices},
        {"unlocks", CheckUnlocks},
        {"ingredient pictures", CheckIngredientSprites},
        {"sounds", CheckSounds},
        {"blade sounds", CheckBladeSounds},
        {"ingredients", CheckIngredients},
        {"tags", CheckTags},
        {"player", CheckPlayer},
        {"hazards", CheckHazards},
        {"collider bounds", CheckColliderBounds},
        {"named UI", CheckNamedUi},
        {"screens", CheckScreens},
        {"start sequence", CheckStartSequence},
        {"bindings", CheckBindings},
        {"press areas", CheckPressAreas},
        {"reward", CheckReward},
        {"run controls", CheckRunControls},
        {"confetti", CheckConfetti},
    };
    return rules;
}

}  // namespace check
