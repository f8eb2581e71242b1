/*
 * Turns queued device events into one snapshot per frame of the pointer, the keys and the two
 * axes. The push calls only tell the observers and append to pending_; BeginFrame clears the last
 * frame's presses and releases, applies the queue in order and then works out the axes, which
 * depend on the keys and pointer just updated. Queries read that snapshot, so their answers hold
 * until the next BeginFrame.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/internal/SubsystemLookup.h"
#include "engine/input/Joystick.h"
#include "engine/input/PointerBinding.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

/// Units per second at which the keyboard axis rises towards a pressed direction and falls back.
constexpr float KEYBOARD_AXIS_SPEED = 3.0f;

std::string LowerCase(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for a negative char, which bytes outside ASCII
    // can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

InputEvent PointerEvent(InputEvent::Kind kind, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.position = {x, y};
    return e;
}

// Lands exactly on the target instead of passing it: with step 0.05, 0.5 towards 1 gives 0.55, and
// 0.98 towards 1 gives 1.
float MoveTowards(float from, float to, float step) {
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

}  // namespace

InputSystem::InputSystem() = default;
InputSystem::~InputSystem() = default;

// ---- the window's events ------------------------------------------------------------------------

void InputSystem::Enqueue(InputEvent e) {
    // Observers run before the event is moved into the queue, while its name is still intact. They
    // must not add or remove observers from inside the call, as that changes the list being
    // walked.
    for (const auto& [id, observer] : observers_) observer(e);
    pending_.push_back(std::move(e));
}

void InputSystem::PushPointerDown(float x, float y) { Enqueue(PointerEvent(InputEvent::Kind::PointerDown, x, y)); }
void InputSystem::PushAxis(std::string_view name, float value) {
    InputEvent e;
    e.kind = InputEvent::Kind::Axis;
    e.name = std::string(name);
    // Clamped before queueing, so observers record the same value that the frame will apply.
    e.value = std::clamp(value, -1.0f, 1.0f);
    Enqueue(std::move(e));
}

void InputSystem::PushPointerMove(float x, float y) { Enqueue(PointerEvent(InputEvent::Kind::PointerMove, x, y)); }
void InputSystem::PushPointerUp(float x, float y) {
    // A release happens where the pointer is; the window's release moves it there first.
    PushPointerMove(x, y);
    Enqueue(PointerEvent(InputEvent::Kind::PointerUp, x, y));
}

// Repeated downs of a held key are queued and observed like any other event; ApplyKey drops them
// later.
void InputSystem::SetKey(std::string_view name, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.name = std::string(name);
    Enqueue(std::move(e));
}

// Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer observer.
int InputSystem::AddObserver(std::function<void(const InputEvent&)> observer) {
    observers_.emplace_back(nextObserverId_, std::move(observer));
    return nextObserverId_++;
}

void InputSystem::RemoveObserver(int id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

// ---- reading a frame ----------------------------------------------------------------------------

void InputSystem::BeginFrame() {
    pointer_.down = pointer_.up = false;
    for (auto& [name, key] : keys_) key.down = key.up = false;
    // Must be emptied before the swap; otherwise the last frame's events would land in pending_
    // and be applied again. Swapping also lets the two vectors reuse their storage.
    frame_.clear();
    frame_.swap(pending_);
    for (const InputEvent& e : frame_) Apply(e);
    // Unscaled time keeps the keyboard axis moving while the time scale is 0. This must precede
    // UpdateAxes, which copies the eased value.
    UpdateKeyboardAxis(Engine::Current().time().unscaledDeltaTime);
    UpdateAxes();
}

void InputSystem::Apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            if (pointer_.held) return;  // one pointer: a second press waits for the release
            // Flags add up over a frame: down, up, down in one queue leaves held, down and up all
            // true, with pressPosition at the second press.
            pointer_.held = pointer_.down = true;
            pointer_.position = pointer_.pressPosition = e.position;
            return;
        case InputEvent::Kind::PointerMove:
            pointer_.position = e.position;
            return;
        case InputEvent::Kind::PointerUp:
            // A release without a press is ignored, so up is not reported for it.
            if (!pointer_.held) return;
            pointer_.held = false;
            pointer_.up = true;
            return;
        case InputEvent::Kind::KeyDown: return ApplyKey(e.name, true);
        case InputEvent::Kind::KeyUp: return ApplyKey(e.name, false);
        case InputEvent::Kind::Axis: return ApplyAxis(e);
    }
}

void InputSystem::ApplyKey(const std::string& name, bool down) {
    KeyState& k = keys_[LowerCase(name)];
    // Only a change of state counts, so a key that repeats while held reports down once.
    if (k.held == down) return;
    k.held = down;
    (down ? k.down : k.up) = true;
}

void InputSystem::ApplyAxis(const InputEvent& e) {
    const int axis = AxisIndex(e.name);
    if (axis < 0) return;
    // Tells a scripted 0 from no script at all: after the first event the axis stays scripted, and
    // 0 holds it at the centre.
    scriptedAxisSet_[axis] = true;
    scriptedAxis_[axis] = e.value;
}

void InputSystem::UpdateKeyboardAxis(float dt) {
    const bool right = GetKey("right") || GetKey("d");
    const bool left = GetKey("left") || GetKey("a");
    // Opposite directions cancel: both held gives 1 - 1 = 0.
    keyboardRaw_ = static_cast<float>(right) - static_cast<float>(left);
    // Reversing starts from the centre, as a stick pushed the other way would.
    if (keyboardRaw_ * keyboardEased_ < 0) keyboardEased_ = 0;
    // At 60 frames a second the step is 3 / 60 = 0.05, so full deflection takes 20 frames.
    keyboardEased_ = MoveTowards(keyboardEased_, keyboardRaw_, KEYBOARD_AXIS_SPEED * dt);
}

// A joystick being dragged wins over the others; failing that, the earliest added one still alive
// is taken, and nullptr means there is none.
Joystick* InputSystem::ChooseJoystick() const {
    Joystick* first = nullptr;
    for (const Ref<Joystick>& ref : joysticks_) {
        Joystick* j = ref.Get();
        if (!j) continue;
        if (j->dragging()) return j;
        if (!first) first = j;
    }
    return first;
}

void InputSystem::UpdateAxes() {
    // The UI is asked only in the frame of a press, and at the point where the press began.
    const bool takenByUi = pointer_.down && pressTaken_ && pressTaken_(pointer_.pressPosition);
    for (const Ref<Joystick>& ref : joysticks_)
        if (Joystick* j = ref.Get()) j->Track(pointer_, takenByUi, screenSize_);
    // Chosen after Track has run, so that the choice rests on this frame's pointer.
    Joystick* chosen = ChooseJoystick();
    const bool dragging = chosen && chosen->dragging();
    const Vector2 drag = dragging ? chosen->dragDeflection() : Vector2{0, 0};
    for (int a = 0; a < AXIS_COUNT; ++a) {
        // A drag sets both axes, while scripting is decided axis by axis: with only Horizontal
        // scripted and no drag, Vertical falls to the last branch and reads 0.
        if (!chosen) axisRaw_[a] = axis_[a] = 0;
        else if (dragging) axisRaw_[a] = axis_[a] = drag[a];
        else if (scriptedAxisSet_[a]) axisRaw_[a] = axis_[a] = scriptedAxis_[a];
        else {
            axisRaw_[a] = a == HORIZONTAL ? keyboardRaw_ : 0;
            axis_[a] = a == HORIZONTAL ? keyboardEased_ : 0;
        }
    }
    // The chosen joystick is given the final axis values, including those from keys or a script;
    // the others are given the centre.
    const float dt = Engine::Current().time().unscaledDeltaTime;
    for (const Ref<Joystick>& ref : joysticks_)
        if (Joystick* j = ref.Get())
            j->Show(j == chosen ? Vector2(axis_[HORIZONTAL], axis_[VERTICAL]) : Vector2(0, 0), dt);
}

// ---- queries ------------------------------------------------------------------------------------

const InputSystem::KeyState* InputSystem::FindKey(std::string_view name) const {
    // Uses find rather than operator[], so asking about a key adds no entry; a key without any
    // event yet gives nullptr, which the queries read as not pressed.
    const auto it = keys_.find(LowerCase(name));
    return it == keys_.end() ? nullptr : &it->second;
}

bool InputSystem::GetKey(std::string_view name) const {
    const KeyState* k = FindKey(name);
    return k && k->held;
}
bool InputSystem::GetKeyDown(std::string_view name) const {
    const KeyState* k = FindKey(name);
    return k && k->down;
}
bool InputSystem::GetKeyUp(std::string_view name) const {
    const KeyState* k = FindKey(name);
    return k && k->up;
}

int InputSystem::AxisIndex(std::string_view name) {
    // Axis names must match in letter case, unlike key names.
    if (name == "Horizontal") return HORIZONTAL;
    if (name == "Vertical") return VERTICAL;
    // insert reports true only for a new name, so a query repeated every frame warns once.
    if (warnedAxes_.insert(std::string(name)).second) Log::Warning(fmt::format("There is no input axis named {}.", name));
    return -1;
}

float InputSystem::GetAxis(std::string_view name) {
    const int a = AxisIndex(name);
    return a < 0 ? 0.0f : axis_[a];
}

float InputSystem::GetAxisRaw(std::string_view name) {
    const int a = AxisIndex(name);
    return a < 0 ? 0.0f : axisRaw_[a];
}

// ---- joysticks ----------------------------------------------------------------------------------

void InputSystem::AddJoystick(Joystick& joystick) {
    // Removing first keeps each joystick in the list once; adding it again moves it to the end,
    // behind the others in ChooseJoystick.
    RemoveJoystick(joystick);
    joysticks_.emplace_back(&joystick);
}

void InputSystem::RemoveJoystick(Joystick& joystick) {
    // Also sweeps out references whose joystick no longer exists.
    std::erase_if(joysticks_, [&](const Ref<Joystick>& r) { return !r || r.Get() == &joystick; });
}

void RegisterInputTypes() { RegisterTypes<Joystick, PointerBinding>(); }

// ---- how components reach the system --------------------------------------------------------------

namespace internal {

// Gives nullptr without a current engine or without the subsystem, so callers must check the
// result.
InputSystem* FindInputSystem() {
    return FindKeptSubsystemOrReport<InputSystem>("Input is used, but the engine has no InputSystem.");
}

}  // namespace internal

}  // namespace engine
