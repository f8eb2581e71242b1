/*
 * Counts game time while the hold area is pressed, opens the login panel at the limit and checks
 * the typed password. Update drives the count, and the button handlers registered in Reflect do
 * the rest. They share _isLogin, which is set when the panel opens and cleared by cancel or
 * switch-off, so no hold is counted in between.
 */
#include "utilities/DeveloperOptions.h"

#include "utilities/internal/ConstantTimeEquals.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"

#include <cstdlib>

using namespace engine;

namespace TALVOR {

namespace {
constexpr const char* DEFAULT_PASSWORD = "demo.harbor@907";

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.Get()) go->SetActive(shown);
}
}  // namespace

void DeveloperOptions::Reflect(TypeBuilder& t) {
    t.Field("_loginPanel", &DeveloperOptions::_loginPanel);
    t.Field("_devModeOffButton", &DeveloperOptions::_devModeOffButton);
    t.Field("_passwordInputField", &DeveloperOptions::_passwordInputField);
    t.Method("SetIsDown", &DeveloperOptions::SetIsDown);
    t.Method("OnLoginButtonClick", &DeveloperOptions::OnLoginButtonClick);
    t.Method("OnCancelButtonClick", &DeveloperOptions::OnCancelButtonClick);
    t.Method("SwitchOffDeveloperMode", &DeveloperOptions::SwitchOffDeveloperMode);
}

// The null test has to come before the dereference, since getenv returns null for an unset
// variable.
std::string DeveloperOptions::Password() {
    const char* configured = std::getenv(PASSWORD_SETTING);
    return configured && *configured ? configured : DEFAULT_PASSWORD;
}

void DeveloperOptions::Update() {
    // Releasing the area keeps the held time: separate presses add up until the limit.
    if (_isLogin || !_isDown) return;
    _timer += Time::deltaTime();
    if (_timer >= _delay) OpenLoginPanel();
}

void DeveloperOptions::OpenLoginPanel() {
    // Holding on after this counts for nothing until the next press.
    _isDown = false;
    _timer = 0;
    SetShown(_loginPanel, true);
    _isLogin = true;
}

// _isLogin stays true on both outcomes: a wrong password leaves the panel open for another try,
// and the right one keeps the hold ignored until SwitchOffDeveloperMode.
void DeveloperOptions::OnLoginButtonClick() {
    InputField* field = _passwordInputField.Get();
    const std::string typed = field ? field->text() : std::string();
    if (internal::ConstantTimeEquals(typed, Password())) {
        OnSwitchedDevMode.Raise(true);
        SetShown(_loginPanel, false);
        SetShown(_devModeOffButton, true);
    }
    if (field) field->SetText("");
}

// OpenLoginPanel has already zeroed the timer, so opening the panel again takes the full 5 s.
void DeveloperOptions::OnCancelButtonClick() {
    SetShown(_loginPanel, false);
    _isLogin = false;
}

void DeveloperOptions::SwitchOffDeveloperMode() {
    OnSwitchedDevMode.Raise(false);
    _isLogin = false;
    SetShown(_devModeOffButton, false);
}

}  // namespace TALVOR
