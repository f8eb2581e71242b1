// DeveloperOptions: a hidden login that switches a developer mode on and off. Holding a hidden
// screen area for 5 s of game time (held time adds up over separate presses) opens a login
// panel; the right password switches developer mode on and shows a button that switches it off.
// The component does nothing else in developer mode: it announces each switch through
// OnSwitchedDevMode, and whatever should change subscribes to that. Its controls are wired in
// the scene: the hold area's pointer-down and pointer-up call SetIsDown(true) and
// SetIsDown(false), the panel's buttons call OnLoginButtonClick and OnCancelButtonClick, and the
// off button calls SwitchOffDeveloperMode.
//
// The password is a setting: the environment variable BROCHETTE_DEV_PASSWORD when it is set and
// not empty, else the built-in default. It is compared in constant time and never logged.
#pragma once

#include "utilities/StaticEvent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"

#include <string>

namespace TALVOR {

class DeveloperOptions : public engine::Component {
    ENGINE_COMPONENT(DeveloperOptions, "TALVOR.DeveloperOptions", engine::Component)
public:
    static void Reflect(engine::TypeBuilder& t);

    /// Raised with true when developer mode is switched on, with false when it is switched off.
    static inline StaticEvent<bool> OnSwitchedDevMode;

    /// Whether the hidden hold area counts as pressed.
    bool IsDown() const { return _isDown; }
    /// Written by the hold area's pointer-down (true) and pointer-up (false) bindings.
    void SetIsDown(bool value) { _isDown = value; }

    /// The login panel's login button: switches developer mode on when the typed password is
    /// right; the field is emptied either way.
    void OnLoginButtonClick();
    /// The login panel's cancel button; the typed text stays in the field.
    void OnCancelButtonClick();
    /// The off button of developer mode.
    void SwitchOffDeveloperMode();

    /// The hold timer.
    void Update() override;

    /// The environment variable that replaces the default password.
    static constexpr const char* PASSWORD_SETTING = "BROCHETTE_DEV_PASSWORD";

private:
    /// The configured password, read anew for every login so a changed setting applies at once.
    static std::string Password();
    void OpenLoginPanel();

    /// Seconds of game time held towards opening the login panel.
    float _timer = 0;
    /// True while the login panel is open or developer mode is on; the hold is ignored then.
    bool _isLogin = false;
    /// Seconds of holding that open the login panel.
    static constexpr float _delay = 5.0f;
    bool _isDown = false;
    engine::Ref<engine::GameObject> _loginPanel;
    engine::Ref<engine::GameObject> _devModeOffButton;
    engine::Ref<engine::InputField> _passwordInputField;
};

}  // namespace TALVOR
