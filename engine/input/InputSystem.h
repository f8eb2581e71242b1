// InputSystem: the input of the current frame, read at the start of each frame from the events
// handed in before it through the Push/SetKey calls below (by the window, a ScriptPlayer or an
// automatic player). Game code reads it through the static face Input (Input.h).
//
// One pointer (a touch or the mouse) with its press, release and position; keys by name; and
// the axes "Horizontal" and "Vertical", which come from the active on-screen Joystick: its drag,
// else a scripted axis value, else (for "Horizontal") the arrow keys or A and D. With no active
// joystick both axes read 0.
//
// Observers see every event handed in through the Push and SetKey calls as it is handed in,
// before the frame that applies it, whoever hands it in (the window, a runner's script, an
// automatic player): the one place where a run's input can be recorded for a replay.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/input/InputEvent.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Joystick;

/// The pointer in the current frame.
struct PointerState {
    /// Pressed now.
    bool held = false;
    /// Went down, or up, during this frame (both in a frame for a very short press).
    bool down = false;
    bool up = false;
    /// Last known place, reference units.
    Vector2 position{0, 0};
    /// Where the latest press began.
    Vector2 pressPosition{0, 0};
};

class InputSystem : public Subsystem {
public:
    InputSystem();
    ~InputSystem() override;

    // ---- the window's events, applied at the start of the next frame, in order ----
    /// Positions in screen units, origin bottom left (see platform/Letterbox.h).
    void PushPointerDown(float x, float y);
    void PushPointerMove(float x, float y);
    void PushPointerUp(float x, float y);
    /// Holds the axis at `value` (-1..1) from the next frame on, as if the on-screen joystick were
    /// held at that deflection (headless runs and replays).
    void PushAxis(std::string_view name, float value);
    /// `name` as the window names keys ("Left", "Right", "A", "D", "Space"); any letter case.
    void SetKey(std::string_view name, bool down);
    /// The screen's size in screen units (1080 x 1920 grown along one axis to its shape), set
    /// when the screen is fitted to its surface; areas given as parts of the screen use it.
    void SetScreenSize(Vector2 size) { screenSize_ = size; }
    Vector2 screenSize() const { return screenSize_; }

    /// Called with each event handed in through the calls above, in order; a release comes as a
    /// move to its point followed by the release. Returns an id for RemoveObserver.
    int AddObserver(std::function<void(const InputEvent&)> observer);
    void RemoveObserver(int id);

    // ---- the current frame ----
    const PointerState& pointer() const { return pointer_; }
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    /// -1..1; the keyboard fallback eases in and out (3 units per second), drags do not.
    float GetAxis(std::string_view name);
    /// -1..1 without easing.
    float GetAxisRaw(std::string_view name);

    /// Set by the UI: whether a press at a point (reference units) is the UI's (a button's), so
    /// that no joystick takes it. Empty: no press is the UI's.
    void SetPressTakenTest(std::function<bool(Vector2)> test) { pressTaken_ = std::move(test); }

    // ---- used by Joystick ----
    void AddJoystick(Joystick& joystick);
    void RemoveJoystick(Joystick& joystick);

    void BeginFrame() override;

private:
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    static constexpr int HORIZONTAL = 0, VERTICAL = 1, AXIS_COUNT = 2;

    void Enqueue(InputEvent e);
    void Apply(const InputEvent& e);
    void ApplyKey(const std::string& name, bool down);
    void ApplyAxis(const InputEvent& e);
    const KeyState* FindKey(std::string_view name) const;
    int AxisIndex(std::string_view name);
    void UpdateKeyboardAxis(float dt);
    void UpdateAxes();
    Joystick* ChooseJoystick() const;

    std::vector<InputEvent> pending_;  // from the window, for the next frame
    std::vector<std::pair<int, std::function<void(const InputEvent&)>>> observers_;
    int nextObserverId_ = 1;
    std::vector<InputEvent> frame_;    // being applied
    PointerState pointer_;
    std::unordered_map<std::string, KeyState> keys_;  // by lower-case name
    std::vector<Ref<Joystick>> joysticks_;
    std::function<bool(Vector2)> pressTaken_;
    Vector2 screenSize_ = REFERENCE_RESOLUTION;
    bool scriptedAxisSet_[AXIS_COUNT] = {false, false};
    float scriptedAxis_[AXIS_COUNT] = {0, 0};
    float keyboardRaw_ = 0;
    float keyboardEased_ = 0;
    float axisRaw_[AXIS_COUNT] = {0, 0};
    float axis_[AXIS_COUNT] = {0, 0};
    std::set<std::string, std::less<>> warnedAxes_;
};

/// Registers the input facility's component types (Joystick, PointerBinding) for scene files.
void RegisterInputTypes();

}  // namespace engine
