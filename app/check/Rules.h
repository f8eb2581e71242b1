// The rules of the content: what the game's code expects of the scene and does not check
// itself. Each rule reads the loaded scene and returns one finding per broken instance.
#pragma once

#include "app/check/CheckedScene.h"
#include "app/check/Finding.h"

#include <vector>

namespace check {

using RuleCheck = Findings (*)(const CheckedScene&);

struct Rule {
    const char* name;
    RuleCheck check;
};

/// Every rule, in the order their findings are reported.
const std::vector<Rule>& AllRules();

// The load and the managers (FlowRules.cpp).
/// Every error line written while the scene loaded.
Findings CheckLoadErrors(const CheckedScene& scene);
/// One GameManager, Player, UIManager, AudioManager and ChallangeManager each.
Findings CheckManagers(const CheckedScene& scene);
/// At least three level objects under GameManager.levels, each with exactly one finish line.
Findings CheckLevels(const CheckedScene& scene);
/// Per level object one RenderSettings and one GlobalObjectFogController: the level in play
/// brings the scene's sky and fog.
Findings CheckLevelLooks(const CheckedScene& scene);
/// Per level index a head: an Animator whose controller has the parameters the game sets.
Findings CheckHeads(const CheckedScene& scene);

// Per-level content (LevelRules.cpp).
/// Per level index an order of one to three lines, each wanting at least one of a known kind;
/// the per-line arrays as long as the longest order.
Findings CheckOrders(const CheckedScene& scene);
/// Per level index an isMale flag.
Findings CheckVoices(const CheckedScene& scene);
/// An unlock picture and name for every level index in play while the level counter is 7 or less.
Findings CheckUnlocks(const CheckedScene& scene);

// Pictures and sounds (MediaRules.cpp).
/// One present picture per ingredient kind.
Findings CheckIngredientSprites(const CheckedScene& scene);
/// Every name of the sound table with a clip; the four pools played at random non-empty.
Findings CheckSounds(const CheckedScene& scene);
/// Each knife's and spatula's sound positional (spatial blend 1), silent within 60 units.
Findings CheckBladeSounds(const CheckedScene& scene);
/// The confetti templates of the resource folder, one per kind in kind order.
Findings CheckConfetti(const CheckedScene& scene);

// The track (TrackRules.cpp).
/// Ingredient objects: tag and component together, room on the skewer, colours, bites, trigger box.
Findings CheckIngredients(const CheckedScene& scene);
/// Only the tags the game knows.
Findings CheckTags(const CheckedScene& scene);
/// The Player's objects, bursts and body.
Findings CheckPlayer(const CheckedScene& scene);
/// Knives and spatulas under an animator; forks with their snatch point, axis and ray.
Findings CheckHazards(const CheckedScene& scene);
/// Every collider within the size and distance from the origin that the physics world takes.
Findings CheckColliderBounds(const CheckedScene& scene);

// The screens and the calls by name (InterfaceRules.cpp).
/// The UI objects that tests and run scripts find by name.
Findings CheckNamedUi(const CheckedScene& scene);
/// Which screens show when the scene loads.
Findings CheckScreens(const CheckedScene& scene);
/// The order panel, its pictures and the game view's slots under no screen that is closed while
/// the start sequence runs; the order panel shown at load.
Findings CheckStartSequence(const CheckedScene& scene);
/// Every binding by name resolves to a method that takes its argument.
Findings CheckBindings(const CheckedScene& scene);
/// The areas where a floating joystick and the pointer bindings take presses lie on the screen.
Findings CheckPressAreas(const CheckedScene& scene);

// The reward and the run's controls (RewardRules.cpp).
/// A LevelReward with three unlit stars and coin values of 0 or more, and a coin animation on the
/// level-complete screen only.
Findings CheckReward(const CheckedScene& scene);
/// A progress bar with a slider, a pause menu whose button is on the in-game screen and whose
/// panel starts hidden, and a fail-screen text per cause.
Findings CheckRunControls(const CheckedScene& scene);

}  // namespace check
