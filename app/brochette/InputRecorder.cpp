#include "InputRecorder.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

engine::OutputFile& InputRecorder::Open(const std::filesystem::path& file) {
    file_.emplace(file);
    file_->Write("# The input of a recorded run; play it back with --replay.\n");
    return *file_;
}

void InputRecorder::Attach(engine::Engine& engine) {
    engine_ = &engine;
    framesSeen_ = engine.time().frameCount;
    if (auto* input = engine.GetSubsystem<engine::InputSystem>())
        input->AddObserver([this](const engine::InputEvent& e) { Observe(e); });
}

void InputRecorder::Observe(const engine::InputEvent& e) {
    if (!file_) return;
    using Kind = engine::InputEvent::Kind;
    engine::InputCommand c;
    c.point = e.position;
    c.name = e.name;
    c.value = e.value;
    switch (e.kind) {
        case Kind::PointerDown: c.kind = engine::InputCommand::Kind::Down; break;
        case Kind::PointerMove: c.kind = engine::InputCommand::Kind::Move; break;
        case Kind::PointerUp:
            // A release is handed in as a move to its point and the release; "up X Y" plays both.
            if (!waiting_.empty() && waiting_.back().kind == engine::InputCommand::Kind::Move && waiting_.back().point == e.position)
                waiting_.pop_back();
            c.kind = engine::InputCommand::Kind::Up;
            c.hasPoint = true;
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            c.kind = engine::InputCommand::Kind::Key;
            c.pressed = e.kind == Kind::KeyDown;
            break;
        case Kind::Axis: c.kind = engine::InputCommand::Kind::Axis; break;
    }
    waiting_.push_back(std::move(c));
}

void InputRecorder::AfterFrame() {
    if (!file_ || !engine_) return;
    const engine::TimeState& t = engine_->time();
    // A window that is paused runs no frame; its events wait for the next one.
    if (t.frameCount == framesSeen_) return;
    framesSeen_ = t.frameCount;
    if (waiting_.empty()) return;
    std::string lines;
    for (engine::InputCommand& c : waiting_) {
        // A script plays a command in the first frame whose game time has reached the command's.
        c.time = t.time;
        lines += c.Format() + "\n";
    }
    file_->Write(lines);
    waiting_.clear();
}
