// The level-complete screen's reward and the run's progress bar and pause menu.
#include "app/check/Rules.h"

#include "game/orders/OrderLimits.h"

#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"

#include <fmt/format.h>

#include <string>

namespace check {

using engine::GameObject;

namespace {

// Keys of LevelReward in the file, which CheckReward holds to whole numbers from 0 up.
constexpr const char* COIN_VALUES[] = {"coinsPerIngredient", "coinsPerLine", "coinsPerStar"};
// One text per way a run is lost: a fall and an empty skewer.
constexpr size_t FAIL_CAUSES = 2;

// Follows the parents up from the object itself, so the panel counts as being under itself.
// Objects are compared by address, which makes equal names harmless.
bool IsUnder(const GameObject& go, const GameObject& panel) {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (&t->gameObject() == &panel) return true;
    return false;
}

/// The loaded object that `fields[key]` names, or nullptr with a finding about `owner`.
const GameObject* Named(const CheckedScene& scene, const FileComponent& c, const std::string& type, const char* key,
                        Findings& out) {
    std::string problem;
    const GameObject* go = ReferencedObject(scene, FieldOf(c.fields, key), problem);
    // ReferencedObject leaves the reason in problem when it finds nothing. The caller gets nullptr
    // with the finding already made, and has only to skip what depends on the object.
    if (!go) out.push_back({c.objectName, fmt::format("{}.{} {}", type, key, problem)});
    return go;
}

// Returns nullptr in two cases: without a UIManager in the file, which adds no finding here, and
// with a reference that does not resolve, which does.
const GameObject* UiPanel(const CheckedScene& scene, const char* field, Findings& out) {
    const auto ui = scene.file.FirstComponentOf("UIManager");
    return ui ? Named(scene, *ui, "UIManager", field, out) : nullptr;
}

void CheckStars(const CheckedScene& scene, const FileComponent& reward, Findings& out) {
    const Json& stars = FieldOf(reward.fields, "stars");
    // The number must match exactly, more stars being as wrong as fewer. A wrong number ends the
    // check, so the single stars are looked at only when the list has the right length.
    if (!stars.is_array() || stars.size() != kMaxStars) {
        out.push_back({reward.objectName, fmt::format("LevelReward.stars names {} stars; the screen shows {}",
                                                      stars.is_array() ? stars.size() : 0, kMaxStars)});
        return;
    }
    for (size_t i = 0; i < stars.size(); ++i) {
        std::string problem;
        const GameObject* star = ReferencedObject(scene, stars[i], problem);
        // Asks for the star's own flag rather than its state in the hierarchy: the level-complete
        // screen is hidden at load, and a star left lit under it would otherwise go unnoticed.
        if (!star) out.push_back({reward.objectName, fmt::format("LevelReward.stars[{}] {}", i, problem)});
        else if (star->activeSelf())
            out.push_back({PathOf(*star), fmt::format("LevelReward.stars[{}] is lit when the scene loads; the reward "
                                                      "lights the stars earned",
                                                      i)});
    }
}

}  // namespace

Findings CheckReward(const CheckedScene& scene) {
    Findings out;
    const auto reward = scene.file.FirstComponentOf("LevelReward");
    const auto ui = scene.file.FirstComponentOf("UIManager");
    // Nothing below can be read without the LevelReward record, so its absence is the one finding
    // returned.
    if (!reward) return {{scene.sceneName, "there is no LevelReward; a completed level earns nothing"}};
    if (ui && FieldOf(ui->fields, "levelReward").is_null())
        out.push_back({ui->objectName, "UIManager.levelReward is not set; a completed level earns nothing"});
    CheckStars(scene, *reward, out);
    // The type is tested before the value is read, so a text or a missing key is reported instead
    // of failing in the conversion. 2.5 fails the first test, -1 the second, and 0 passes both.
    for (const char* key : COIN_VALUES)
        if (const Json& v = FieldOf(reward->fields, key); !v.is_number_integer() || v.get<int64_t>() < 0)
            out.push_back({reward->objectName, fmt::format("LevelReward.{} is not a whole number of coins, 0 or more", key)});
    // Called just for the finding that Named adds when the text cannot be resolved; the returned
    // object is not needed.
    Named(scene, *reward, "LevelReward", "balanceText", out);
    Named(scene, *reward, "LevelReward", "earnedText", out);
    // A coin animation plays when it starts: one shown at load would fly coins over the main page.
    const GameObject* complete = UiPanel(scene, "levelCompletePanel", out);
    const auto animators = scene.file.ComponentsOf("TALVOR.CoinAnimator");
    if (animators.empty()) out.push_back({scene.sceneName, "there is no coin animation for the coins earned"});
    // An animation is judged only when both its object and the level-complete screen are known. If
    // the screen is unknown, the findings stay free of placement errors that would merely follow
    // from it.
    for (const FileComponent& a : animators)
        if (const GameObject* go = scene.file.Loaded(a.id); go && complete && !IsUnder(*go, *complete))
            out.push_back({PathOf(*go), "the coin animation is not on the level-complete screen; it plays when it starts"});
    return out;
}

// Progress bar, pause menu and fail texts are checked independently, so the absence of one does
// not hide faults in the others.
Findings CheckRunControls(const CheckedScene& scene) {
    Findings out;
    // Looked up once at the start, so a bad reference is reported a single time. When it is null,
    // the placement of the pause button is not judged.
    const GameObject* inGame = UiPanel(scene, "inGamePanel", out);
    const auto progress = scene.file.FirstComponentOf("RunProgress");
    if (!progress) out.push_back({scene.sceneName, "there is no RunProgress; the run shows no progress"});
    else if (const GameObject* bar = Named(scene, *progress, "RunProgress", "bar", out); bar && !bar->GetComponent<engine::Slider>())
        out.push_back({PathOf(*bar), "RunProgress.bar has no Slider"});
    const auto pause = scene.file.FirstComponentOf("PauseMenu");
    if (!pause) {
        out.push_back({scene.sceneName, "there is no PauseMenu; a run cannot be paused"});
    } else {
        const GameObject* button = Named(scene, *pause, "PauseMenu", "pauseButton", out);
        if (button && inGame && !IsUnder(*button, *inGame))
            out.push_back({PathOf(*button), "PauseMenu.pauseButton is not on the in-game screen, which shows it while the character runs"});
        const GameObject* panel = Named(scene, *pause, "PauseMenu", "pausePanel", out);
        // The state in the hierarchy is what matters here: the panel passes as long as it does not
        // show, even if an ancestor is what hides it.
        if (panel && panel->activeInHierarchy())
            out.push_back({PathOf(*panel), "PauseMenu.pausePanel is shown when the scene loads; it starts hidden"});
    }
    if (const auto ui = scene.file.FirstComponentOf("UIManager")) {
        const Json& texts = FieldOf(ui->fields, "failCauseTexts");
        // Extra texts are accepted; 0 or 1 text, or a field that is not an array, is reported, as
        // the two causes need one each.
        if (!texts.is_array() || texts.size() < FAIL_CAUSES)
            out.push_back({ui->objectName, fmt::format("UIManager.failCauseTexts holds {} texts; the fail screen names {} causes",
                                                       texts.is_array() ? texts.size() : 0, FAIL_CAUSES)});
    }
    return out;
}

}  // namespace check
