/*
 * Feeds timed commands to the InputSystem, a frame's worth per call. BeforeFrame works out the
 * script time the coming frame reaches and walks next_ through the commands due by then, while
 * Play turns each into input calls. A tap leaves its release in pendingUp_, which ends that
 * frame's batch and goes in alone on the next call.
 */
#include "engine/input/ScriptPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace engine {

void ScriptPlayer::BeforeFrame(Engine& engine, float dt) {
    auto* input = engine.GetSubsystem<InputSystem>();
    if (!input) return;
    if (pendingUp_) {
        input->PushPointerUp(pendingUp_->x, pendingUp_->y);
        pendingUp_.reset();
        return;  // the next command waits a frame, so a tap is always a whole press and release
    }
    const TimeState& t = engine.time();
    // Looks ahead to the end of the coming frame, with dt capped before it is scaled: at time 2,
    // start 0, dt 0.5, cap 0.1 and scale 1, commands up to 2.1 are due.
    const double nextTime = t.time - start_ + static_cast<double>(std::min(dt, t.maximumDeltaTime) * t.timeScale);
    while (next_ < script_.commands.size() && script_.commands[next_].time <= nextTime + 1e-9) {
        Play(*input, script_.commands[next_++]);
        if (pendingUp_) return;
    }
}

void ScriptPlayer::Play(InputSystem& input, const InputCommand& c) {
    switch (c.kind) {
        case InputCommand::Kind::Tap:
            input.PushPointerDown(c.point.x, c.point.y);
            pendingUp_ = c.point;
            break;
        case InputCommand::Kind::TapNamed:
            // Without a findNamed_ the name counts as not found. The command is already consumed
            // by then, so it is not tried again.
            if (auto centre = findNamed_ ? findNamed_(c.name) : std::nullopt) {
                input.PushPointerDown(centre->x, centre->y);
                pendingUp_ = *centre;
            } else {
                Log::Warning("Script: tap " + c.name + ": there is no active object of that name.");
            }
            break;
        case InputCommand::Kind::Down: input.PushPointerDown(c.point.x, c.point.y); break;
        case InputCommand::Kind::Move: input.PushPointerMove(c.point.x, c.point.y); break;
        case InputCommand::Kind::Up: {
            const Vector2 at = c.hasPoint ? c.point : input.pointer().position;
            input.PushPointerUp(at.x, at.y);
            break;
        }
        case InputCommand::Kind::Axis: input.PushAxis(c.name, c.value); break;
        case InputCommand::Kind::Key: input.SetKey(c.name, c.pressed); break;
    }
}

}  // namespace engine
