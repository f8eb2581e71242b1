// HiddenPause: what a host does while its window or page cannot be seen. A hidden app gets no
// more frames and the system may end it without a word, so the sound holds (the AudioListener
// pause, restored to what it was on return) and the stored settings are written when they
// changed; the hidden time is not game time, which the host handles by restarting its clock.
#pragma once

namespace engine {
class Engine;
}

namespace engine::platform {

class HiddenPause {
public:
    explicit HiddenPause(Engine& engine) : engine_(engine) {}

    /// Pauses on the first hide and resumes on the first show after it; false when `visible`
    /// is what it already was.
    bool SetVisible(bool visible);
    bool paused() const { return paused_; }

private:
    Engine& engine_;
    bool paused_ = false;
    bool audioWasPaused_ = false;
};

}  // namespace engine::platform
