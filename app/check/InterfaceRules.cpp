// The screens and the calls by name.
#include "app/check/Rules.h"

#include "app/check/Bindings.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>

namespace check {

using engine::GameObject;

namespace {

// The UI objects that the tests and the headless runner's scripts find and tap by name.
constexpr const char* NAMED_UI[] = {"tapToStartButton",   "continueButton", "tryAgain",          "unlockContinueButton",
                                    "soundOnButton",      "soundOffButton", "vibrationOnButton", "vibrationOffButton",
                                    "joyStick",           "tapHand",        "mainPagePanel",     "inGamePanel",
                                    "levelCompletePanel", "levelFailPanel", "unclockPanel"};

/// A screen of UIManager and whether it shows when the scene loads. Screens that UIManager
/// keeps to itself have no member here; the file says which object they name.
struct Screen {
    const char* field;
    engine::Ref<GameObject> UIManager::*member;
    bool shownAtLoad;
};

const Screen SCREENS[] = {{"mainPagePanel", &UIManager::mainPagePanel, true},
                          {"inGamePanel", nullptr, false},
                          {"joyStick", &UIManager::joyStick, false},
                          {"levelCompletePanel", nullptr, false},
                          {"levelFailPanel", nullptr, false},
                          {"unclockPanel", nullptr, false}};

const GameObject* ScreenObject(const CheckedScene& scene, const FileComponent& ui, const Screen& screen,
                               const std::string& manager, Findings& out) {
    std::string problem;
    const GameObject* go = screen.member ? ((*scene.ui).*screen.member).Get()
                                         : ReferencedObject(scene, FieldOf(ui.fields, screen.field), problem);
    if (!go)
        out.push_back(
            {manager, fmt::format("UIManager.{} {}", screen.field, problem.empty() ? "is not set" : problem)});
    return go;
}

void CheckPopUpScale(const GameObject& panel, Findings& out) {
    const engine::Vector3 s = panel.transform().localScale();
    if (std::max({s.x, s.y, s.z}) >= 1)
        out.push_back(
            {PathOf(panel), fmt::format("UIManager.unclockPanel starts at scale ({}, {}, {}); it starts below "
                                        "unit scale so that its pop-up shows",
                                        s.x, s.y, s.z)});
}

}  // namespace

Findings CheckNamedUi(const CheckedScene& scene) {
    Findings out;
    for (const char* name : NAMED_UI) {
        const auto found = std::find_if(scene.objects.begin(), scene.objects.end(),
                                        [name](const auto& go) { return go && go->name() == name; });
        if (found == scene.objects.end())
            out.push_back({name, "there is no object of this name; tests and run scripts find it by name"});
        else if (!(*found)->template GetComponent<engine::RectTransform>())
            out.push_back({PathOf(**found), "has no RectTransform, so it cannot be tapped"});
    }
    return out;
}

Findings CheckScreens(const CheckedScene& scene) {
    const auto ui = scene.file.FirstComponentOf(UIManager::TypeName);
    if (!scene.ui || !ui) return {};
    const std::string manager = PathOf(scene.ui->gameObject());
    Findings out;
    for (const Screen& screen : SCREENS) {
        const GameObject* go = ScreenObject(scene, *ui, screen, manager, out);
        if (!go) continue;
        if (go->activeInHierarchy() != screen.shownAtLoad)
            out.push_back({PathOf(*go), fmt::format("UIManager.{} is {} when the scene loads; it starts {}",
                                                    screen.field, go->activeInHierarchy() ? "shown" : "hidden",
                                                    screen.shownAtLoad ? "shown" : "hidden")});
        if (std::string_view(screen.field) == "unclockPanel") CheckPopUpScale(*go, out);
    }
    return out;
}

Findings CheckBindings(const CheckedScene& scene) {
    Findings out;
    for (const Binding& binding : CollectBindings(scene))
        if (const auto problem = BindingProblem(binding))
            out.push_back({binding.source ? PathOf(*binding.source) : scene.sceneName, *problem});
    return out;
}

}  // namespace check
