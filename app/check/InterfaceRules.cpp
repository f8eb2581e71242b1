// The screens, the objects of the start sequence and the calls by name.
#include "app/check/Rules.h"

#include "app/check/Bindings.h"

#include "engine/core/Transform.h"
#include "engine/input/Joystick.h"
#include "engine/input/PointerBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace check {

using engine::GameObject;

namespace {

// The UI objects that the tests and the headless runner's scripts find and tap by name.
constexpr const char* NAMED_UI[] = {"tapToStartButton",   "continueButton", "tryAgain",          "unlockContinueButton",
                                    "soundOnButton",      "soundOffButton", "vibrationOnButton", "vibrationOffButton",
                                    "joyStick",           "tapHand",        "mainPagePanel",     "inGamePanel",
                                    "levelCompletePanel", "levelFailPanel", "unclockPanel",
                                    "pauseButton",        "resumeButton",   "restartButton",     "homeButton"};

/// A screen of UIManager and whether it shows when the scene loads. Screens that UIManager
/// keeps to itself have no member here; the file says which object they name.
struct Screen {
    // Serves twice: as the key under which the file stores the reference and as the name printed
    // in findings.
    const char* field;
    // Null for a screen that has to be looked up through the file; ScreenObject chooses the route
    // by this pointer.
    engine::Ref<GameObject> UIManager::*member;
    bool shownAtLoad;
};

const Screen SCREENS[] = {{"mainPagePanel", &UIManager::mainPagePanel, true},
                          {"inGamePanel", nullptr, false},
                          {"joyStick", &UIManager::joyStick, false},
                          {"levelCompletePanel", nullptr, false},
                          {"levelFailPanel", nullptr, false},
                          {"unclockPanel", nullptr, false}};

// Finds a screen through the loaded UIManager when the table has a member for it, otherwise
// through the reference in the file. The member route dereferences scene.ui, so callers must have
// checked it, as CheckScreens does. A null result has already been reported here.
const GameObject* ScreenObject(const CheckedScene& scene, const FileComponent& ui, const Screen& screen,
                               const std::string& manager, Findings& out) {
    std::string problem;
    const GameObject* go = screen.member ? ((*scene.ui).*screen.member).Get()
                                         : ReferencedObject(scene, FieldOf(ui.fields, screen.field), problem);
    // On the member route nothing writes to problem, so an empty text means the reference is
    // simply unset and the message says so.
    if (!go)
        out.push_back(
            {manager, fmt::format("UIManager.{} {}", screen.field, problem.empty() ? "is not set" : problem)});
    return go;
}

void CheckPopUpScale(const GameObject& panel, Findings& out) {
    const engine::Vector3 s = panel.transform().localScale();
    // The largest of the three components decides: (0.5, 0.5, 0.5) passes, while (0, 0, 1) is
    // reported because z alone reaches 1.
    if (std::max({s.x, s.y, s.z}) >= 1)
        out.push_back(
            {PathOf(panel), fmt::format("UIManager.unclockPanel starts at scale ({}, {}, {}); it starts below "
                                        "unit scale so that its pop-up shows",
                                        s.x, s.y, s.z)});
}

/// A panel that the start sequence's objects must not sit under, and why.
struct ClosedPanel {
    // May be null when the reference cannot be resolved; CheckStartSequence skips such an entry.
    const GameObject* panel;
    const char* what;
};

// Climbs from the object to the top of its hierarchy and compares addresses, not names. The climb
// begins at the object itself, so a panel counts as being under itself.
bool IsUnder(const GameObject& go, const GameObject& panel) {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (&t->gameObject() == &panel) return true;
    return false;
}

/// What the start sequence shows from the tap on: the order panel, the pictures that the flying
/// copies are made under, and the game view's slots, each named by the field that leads to it.
std::vector<std::pair<std::string, const GameObject*>> StartSequenceObjects(const ChallangeManager& orders) {
    // Unset references add no entry, so the pointers in the list are not null and the caller may
    // dereference them. The list has at most 7 entries: the panel, three pictures and three slots.
    std::vector<std::pair<std::string, const GameObject*>> out;
    if (const GameObject* panel = orders.menuPanel.Get()) out.emplace_back("ChallangeManager.menuPanel", panel);
    const engine::Ref<engine::Image>* panelPictures[] = {&orders.orderImage1, &orders.orderImage2, &orders.orderImage3};
    const engine::Ref<engine::Image>* slotPictures[] = {&orders.challangeImage1, &orders.challangeImage2,
                                                        &orders.challangeImage3};
    // The arrays count from 0 and the field names from 1, so i = 0 stands for orderImage1 and
    // challangeImage1.
    for (int i = 0; i < 3; ++i) {
        if (const engine::Image* picture = panelPictures[i]->Get())
            out.emplace_back(fmt::format("ChallangeManager.orderImage{}", i + 1), &picture->gameObject());
        // The slot is the parent of the picture, not the picture. A picture at the top of the
        // hierarchy has no slot and is left out, since its parent is dereferenced below.
        if (const engine::Image* picture = slotPictures[i]->Get(); picture && picture->transform().parent())
            out.emplace_back(fmt::format("the slot of ChallangeManager.challangeImage{}", i + 1),
                             &picture->transform().parent()->gameObject());
    }
    return out;
}

// A SafeArea on the object itself is enough; otherwise one on any ancestor will do.
bool IsInsideSafeArea(const GameObject& go) {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<engine::SafeArea>()) return true;
    return false;
}

// Checks one axis of a span given in parts of the screen. From 0.5 with length 0.5 ends at exactly
// 1 and passes; from 0.75 with length 0.5 ends at 1.25 and fails. A length of 0 fails too, as
// nothing could be pressed there.
bool IsPartOfScreen(float from, float length) { return length > 0 && from >= 0 && from + length <= 1; }

/// A floating stick's area is measured in parts of the screen, so that it covers the same part
/// on every shape; an area in screen units would reach far beyond the screen.
void CheckJoystickArea(const engine::Joystick& stick, Findings& out) {
    // x and y are where the area begins, z and w its width and height, so x pairs with z and y
    // with w below. (0, 0, 1, 0.5) passes; (0, 0, 800, 600) does not.
    const engine::Vector4 a = stick.area;
    if (stick.floating && !(IsPartOfScreen(a.x, a.z) && IsPartOfScreen(a.y, a.w)))
        out.push_back({PathOf(stick.gameObject()),
                       fmt::format("its floating Joystick's area ({}, {}, {}, {}) is not a part of the screen; it is "
                                   "given as parts of the screen's width and height, each from 0 to 1",
                                   a.x, a.y, a.z, a.w)});
}

/// A binding's rectangle, measured from its anchor, lies on the reference screen; the anchor
/// keeps it there on taller and wider screens.
void CheckBindingRect(const engine::PointerBinding& binding, Findings& out) {
    // A full-screen binding is accepted without a look at its rectangle or anchor.
    if (binding.fullScreen) return;
    const engine::Vector2 size = engine::REFERENCE_RESOLUTION;
    // The anchor is a part of the screen and the rectangle is in reference units, so the anchor is
    // scaled up before the offset is added. On a reference 1000 units wide, anchor 1 with x = -200
    // begins at 800; a width of 150 then ends at 950, inside the screen.
    const engine::Vector2 from = binding.anchor * size + engine::Vector2(binding.rect.x, binding.rect.y);
    // The anchor needs its own test, because an offset can hide a bad one: on a width of 1000,
    // anchor 2 with x = -1500 begins at 500 and looks fine there, but would move away on a screen
    // of another width.
    const bool anchored = binding.anchor.x >= 0 && binding.anchor.x <= 1 && binding.anchor.y >= 0 && binding.anchor.y <= 1;
    // Dividing by the reference size turns units back into parts of the screen, the measure that
    // IsPartOfScreen expects.
    if (!anchored || !IsPartOfScreen(from.x / size.x, binding.rect.z / size.x) ||
        !IsPartOfScreen(from.y / size.y, binding.rect.w / size.y))
        out.push_back({PathOf(binding.gameObject()),
                       fmt::format("its PointerBinding's rect ({}, {}, {}, {}) from the anchor ({}, {}) leaves the "
                                   "screen, so part of it can never be pressed",
                                   binding.rect.x, binding.rect.y, binding.rect.z, binding.rect.w, binding.anchor.x,
                                   binding.anchor.y)});
}

}  // namespace

Findings CheckPressAreas(const CheckedScene& scene) {
    Findings out;
    for (const engine::Joystick* stick : scene.All<engine::Joystick>()) CheckJoystickArea(*stick, out);
    for (const engine::PointerBinding* binding : scene.All<engine::PointerBinding>()) CheckBindingRect(*binding, out);
    return out;
}

// Needs the loaded UIManager for one panel, its record in the file for the other, and the
// ChallangeManager for the objects shown. If one of the three is absent, the result is empty.
Findings CheckStartSequence(const CheckedScene& scene) {
    const auto ui = scene.file.FirstComponentOf(UIManager::TypeName);
    if (!scene.ui || !ui || !scene.orders) return {};
    // Filled by the lookup but not reported here: CheckScreens already tells of an inGamePanel
    // that cannot be resolved.
    std::string problem;
    const ClosedPanel closed[] = {
        {scene.ui->mainPagePanel.Get(), "UIManager.mainPagePanel, which is hidden at the tap"},
        {ReferencedObject(scene, FieldOf(ui->fields, "inGamePanel"), problem),
         "UIManager.inGamePanel, which opens only when the run starts"}};
    Findings out;
    // Pairs the objects with both panels, so an object that sits under both gets two findings, one
    // with each reason.
    for (const auto& [field, go] : StartSequenceObjects(*scene.orders))
        for (const ClosedPanel& panel : closed)
            if (panel.panel && IsUnder(*go, *panel.panel))
                out.push_back({PathOf(*go), fmt::format("{} sits under {}; the start sequence shows it from the tap on",
                                                        field, panel.what)});
    // This does not depend on the panels above: the order panel can sit in the right place and
    // still be hidden at load.
    if (const GameObject* panel = scene.orders->menuPanel.Get(); panel && !panel->activeInHierarchy())
        out.push_back({PathOf(*panel), "ChallangeManager.menuPanel is hidden when the scene loads; the order panel "
                                       "shows with the main page"});
    return out;
}

Findings CheckNamedUi(const CheckedScene& scene) {
    Findings out;
    for (const char* name : NAMED_UI) {
        // Takes the first object with the name, so when several share it only that one is asked
        // for a RectTransform. Empty entries in the list are passed over before their name is
        // read.
        const auto found = std::find_if(scene.objects.begin(), scene.objects.end(),
                                        [name](const auto& go) { return go && go->name() == name; });
        // Without an object there is no path, so the finding carries the name that was searched
        // for. This branch also has to come first, since the next one dereferences the iterator.
        if (found == scene.objects.end())
            out.push_back({name, "there is no object of this name; tests and run scripts find it by name"});
        else if (!(*found)->template GetComponent<engine::RectTransform>())
            out.push_back({PathOf(**found), "has no RectTransform, so it cannot be tapped"});
    }
    return out;
}

// The checks on a screen do not stop at the first failure. A panel can be reported for its state
// at load and again for lacking a SafeArea, and unclockPanel for its scale as well.
Findings CheckScreens(const CheckedScene& scene) {
    const auto ui = scene.file.FirstComponentOf(UIManager::TypeName);
    if (!scene.ui || !ui) return {};
    const std::string manager = PathOf(scene.ui->gameObject());
    Findings out;
    for (const Screen& screen : SCREENS) {
        const GameObject* go = ScreenObject(scene, *ui, screen, manager, out);
        // ScreenObject has added the finding for a screen it could not find, so nothing more is
        // said here.
        if (!go) continue;
        // Asks for the state in the hierarchy, not the object's own flag, because what counts is
        // whether the screen shows.
        if (go->activeInHierarchy() != screen.shownAtLoad)
            out.push_back({PathOf(*go), fmt::format("UIManager.{} is {} when the scene loads; it starts {}",
                                                    screen.field, go->activeInHierarchy() ? "shown" : "hidden",
                                                    screen.shownAtLoad ? "shown" : "hidden")});
        // The string_view makes this a comparison of text; two plain char pointers would be
        // compared by address.
        if (std::string_view(screen.field) == "unclockPanel") CheckPopUpScale(*go, out);
        if (!IsInsideSafeArea(*go))
            out.push_back({PathOf(*go), fmt::format("UIManager.{} stands under no SafeArea; on a phone with a notch or "
                                                    "a home bar what it anchors to the screen's edges would lie under them",
                                                    screen.field)});
    }
    return out;
}

// CollectBindings gathers the calls by name and BindingProblem judges them one at a time, giving a
// text only when something is wrong. A binding without a source object is reported on the scene.
Findings CheckBindings(const CheckedScene& scene) {
    Findings out;
    for (const Binding& binding : CollectBindings(scene))
        if (const auto problem = BindingProblem(binding))
            out.push_back({binding.source ? PathOf(*binding.source) : scene.sceneName, *problem});
    return out;
}

}  // namespace check
