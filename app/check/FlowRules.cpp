// The load, the managers, the level objects and their heads.
#include "app/check/Rules.h"

#include "game/flow/LevelWalk.h"
#include "game/services/GlobalObjectFogController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"

#include <fmt/format.h>

namespace check {

using engine::AnimatorParameterType;
using engine::GameObject;

namespace {

// Fewer level objects than this leave the level walk nothing to repeat.
constexpr int MIN_LEVELS = kFirstRepeatedLevel + 1;

// CheckHeadAnimator looks a parameter up by name and then compares its type, so a missing
// parameter and one of the wrong type lead to different findings.
struct HeadParameter {
    const char* name;
    AnimatorParameterType type;
};

// What the eating sequence and the order panel set on the head.
constexpr HeadParameter HEAD_PARAMETERS[] = {{"Idle", AnimatorParameterType::Bool},
                                             {"Bite", AnimatorParameterType::Bool},
                                             {"Win", AnimatorParameterType::Bool},
                                             {"Loss", AnimatorParameterType::Bool},
                                             {"WatchUp", AnimatorParameterType::Trigger}};

const char* TypeName(AnimatorParameterType type) { return type == AnimatorParameterType::Bool ? "bool" : "trigger"; }

// Gives at most one finding. With no T in the scene there is no object to name, so the scene's
// name stands in; with several, the second one found is named, and three of them read "is one of 3
// objects". T must offer a static TypeName for the messages.
template <class T>
void RequireOne(const CheckedScene& scene, Findings& out) {
    const std::vector<T*> all = scene.All<T>();
    if (all.empty())
        out.push_back({scene.sceneName, fmt::format("has no {}; the game needs one", T::TypeName)});
    else if (all.size() > 1)
        out.push_back(
            {PathOf(all[1]->gameObject()),
             fmt::format("is one of {} objects with a {}; the game keeps only one", all.size(), T::TypeName)});
}

// Counts the root itself and then its children depth first, so a tag on the level's own object
// counts as well. An untagged root with two tagged children gives 2.
int CountTagged(const GameObject& root, std::string_view tag) {
    int count = root.CompareTag(tag) ? 1 : 0;
    for (const engine::Transform* child : root.transform().children()) count += CountTagged(child->gameObject(), tag);
    return count;
}

// Adds up components, not objects: two T on the same object count as 2, which lets CheckLevelLooks
// notice a doubled component as well as a second object that has one.
template <class T>
int CountComponents(const GameObject& root) {
    int count = static_cast<int>(root.GetComponents<T>().size());
    for (const engine::Transform* child : root.transform().children()) count += CountComponents<T>(child->gameObject());
    return count;
}

// A missing Animator or controller ends the check, because the steps after it read through that
// pointer. From there on a wanted parameter adds at most one finding, either for being absent or
// for having the wrong type.
void CheckHeadAnimator(const GameObject& head, int levelIndex, Findings& out) {
    const std::string path = PathOf(head);
    auto* animator = head.GetComponent<engine::Animator>();
    if (!animator) {
        out.push_back({path, fmt::format("is the head of level index {} but has no Animator", levelIndex)});
        return;
    }
    if (!animator->controller) {
        out.push_back({path, "the head's Animator has no controller"});
        return;
    }
    for (const HeadParameter& wanted : HEAD_PARAMETERS) {
        const int i = animator->controller->FindParameter(wanted.name);
        // The sign has to be tested while the index is still an int; cast to size_t, a negative
        // one would turn into a huge index into the parameters.
        if (i < 0) {
            out.push_back({path, fmt::format("the head's animator controller has no parameter \"{}\" ({})", wanted.name,
                                             TypeName(wanted.type))});
        } else if (animator->controller->parameters[static_cast<size_t>(i)].type != wanted.type) {
            out.push_back(
                {path, fmt::format("the head's animator parameter \"{}\" is a {}; the game sets it as a {}",
                                   wanted.name, TypeName(animator->controller->parameters[static_cast<size_t>(i)].type),
                                   TypeName(wanted.type))});
        }
    }
}

}  // namespace

// Turns the messages kept while loading into findings on the scene, in their order, so that they
// are printed like broken rules.
Findings CheckLoadErrors(const CheckedScene& scene) {
    Findings out;
    for (const std::string& line : scene.loadErrors) out.push_back({scene.sceneName, "error while loading: " + line});
    return out;
}

Findings CheckManagers(const CheckedScene& scene) {
    Findings out;
    RequireOne<GameManager>(scene, out);
    RequireOne<Player>(scene, out);
    RequireOne<UIManager>(scene, out);
    RequireOne<AudioManager>(scene, out);
    RequireOne<ChallangeManager>(scene, out);
    return out;
}

// Without a GameManager there is nothing to measure and the result is empty; CheckManagers is the
// rule that reports the absence. An unset levels reference gives one finding and ends the check.
Findings CheckLevels(const CheckedScene& scene) {
    if (!scene.gameManager) return {};
    const std::string manager = PathOf(scene.gameManager->gameObject());
    if (!scene.gameManager->levels) return {{manager, "GameManager.levels is not set"}};
    Findings out;
    // A list reaches index n only with n + 1 entries, hence the + 1 in MIN_LEVELS. Too few levels
    // do not end the check: those present still have their finish lines counted.
    if (scene.levelCount() < MIN_LEVELS)
        out.push_back({manager, fmt::format("GameManager.levels holds {} level objects; the game needs at least {}",
                                            scene.levelCount(), MIN_LEVELS)});
    for (const auto& level : scene.levels) {
        // The list may hold empty entries, and the count below dereferences the level.
        if (!level) continue;
        const int finishes = CountTagged(*level, "FinishLine");
        // Both directions are wrong: a level with 0 finish lines is reported just like one with 2.
        if (finishes != 1)
            out.push_back(
                {PathOf(*level), fmt::format("has {} finish lines (objects tagged \"FinishLine\"); a level has "
                                             "exactly one",
                                             finishes)});
    }
    return out;
}

// Puts both counts into one finding, so a level with no RenderSettings and two fog controllers
// gives a single line that shows 0 and 2.
Findings CheckLevelLooks(const CheckedScene& scene) {
    Findings out;
    for (const auto& level : scene.levels) {
        if (!level) continue;
        const int settings = CountComponents<engine::RenderSettings>(*level);
        const int fogs = CountComponents<GlobalObjectFogController>(*level);
        if (settings != 1 || fogs != 1)
            out.push_back({PathOf(*level), fmt::format("holds {} RenderSettings and {} GlobalObjectFogController; a level "
                                                       "brings exactly one of each, its sky and its fog",
                                                       settings, fogs)});
    }
    return out;
}

// Takes the heads from the fields in the file rather than from the loaded GameManager, and
// resolves them to loaded objects through ReferencedObject. Findings about the list name the
// manager; findings about an animator name the head.
Findings CheckHeads(const CheckedScene& scene) {
    const auto manager = scene.file.FirstComponentOf("GameManager");
    if (!manager) return {};
    const Json& heads = FieldOf(manager->fields, "heads");
    // A heads field that is absent or not an array counts as 0 heads. That gives the count finding
    // below and leaves the loop nothing to do.
    const int count = heads.is_array() ? static_cast<int>(heads.size()) : 0;
    Findings out;
    if (count < scene.levelCount())
        out.push_back({manager->objectName, fmt::format("GameManager.heads holds {} heads for {} levels; every level "
                                                        "index needs one",
                                                        count, scene.levelCount())});
    // The smaller number bounds the loop. With 5 heads for 7 levels, indices 0 to 4 are checked
    // and the count finding covers the rest; with 9 heads for 7 levels, the last two are ignored.
    for (int i = 0; i < std::min(count, scene.levelCount()); ++i) {
        // Declared inside the loop so that the text about one head cannot carry over to the next.
        std::string problem;
        if (const GameObject* head = ReferencedObject(scene, heads[static_cast<size_t>(i)], problem))
            CheckHeadAnimator(*head, i, out);
        else
            out.push_back({manager->objectName, fmt::format("GameManager.heads[{}] {}", i, problem)});
    }
    return out;
}

}  // namespace check
