/*
 * Walks the time-ordered script with next_ and pushes each command that falls due in the coming
 * frame. A tap is split over two frames: its press is pushed now, and its release waits in
 * pendingUp_ and is pushed before anything else in the next.
 */
#include "ScriptPlayer.h"

#include "UiTarget.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

#include <algorithm>

void ScriptPlayer::BeforeFrame(engine::Engine& engine, float dt) {
    auto* input = engine.GetSubsystem<engine::InputSystem>();
    if (!input) return;
    if (pendingUp_) {
        input->PushPointerUp(pendingUp_->x, pendingUp_->y);
        pendingUp_.reset();
        return;  // the next command waits a frame, so a tap is always a whole press and release
    }
    const engine::TimeState& t = engine.time();
    // The game time the coming frame will reach. At time 2 with dt 0.5, a maximum of 0.1 and scale
    // 1 it is 2.1, so a command at 2.3 waits; the 1e-9 absorbs rounding.
    const double nextTime = t.time + static_cast<double>(std::min(dt, t.maximumDeltaTime) * t.timeScale);
    while (next_ < script_.commands.size() && script_.commands[next_].time <= nextTime + 1e-9) {
        Play(engine, script_.commands[next_++]);
        // Commands due with the tap are held back: with a tap and a down both at 1.0, press,
        // release and down go to three successive frames.
        if (pendingUp_) return;
    }
}

void ScriptPlayer::Play(engine::Engine& engine, const RunCommand& c) {
    auto* input = engine.GetSubsystem<engine::InputSystem>();
    switch (c.kind) {
        case RunCommand::Kind::Tap:
            input->PushPointerDown(c.point.x, c.point.y);
            pendingUp_ = c.point;
            break;
        case RunCommand::Kind::TapNamed:
            if (auto centre = CentreOfActiveObject(c.name)) {
                input->PushPointerDown(centre->x, centre->y);
                pendingUp_ = *centre;
            } else {
                // No release is pending here, so the following command may still play in this
                // frame.
                engine::Log::Warning("Script: tap " + c.name + ": there is no active object of that name.");
            }
            break;
        case RunCommand::Kind::Down: input->PushPointerDown(c.point.x, c.point.y); break;
        case RunCommand::Kind::Move: input->PushPointerMove(c.point.x, c.point.y); break;
        case RunCommand::Kind::Up: {
            // An up without its own point releases where the pointer now is.
            const engine::Vector2 at = c.hasPoint ? c.point : input->pointer().position;
            input->PushPointerUp(at.x, at.y);
            break;
        }
        case RunCommand::Kind::Axis: input->PushAxis(c.name, c.value); break;
        case RunCommand::Kind::Key: input->SetKey(c.name, c.pressed); break;
    }
}
