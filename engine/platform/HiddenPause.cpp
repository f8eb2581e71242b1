/*
 * Acts only when visibility changes: hiding remembers the audio pause, pauses and saves the
 * settings, and showing restores that pause.
 */
#include "engine/platform/HiddenPause.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"

namespace engine::platform {

bool HiddenPause::SetVisible(bool visible) {
    if (paused_ == !visible) return false;
    paused_ = !visible;
    if (paused_) {
        // Read before pausing, so sound the game had already paused stays paused on return.
        audioWasPaused_ = AudioListener::pause();
        AudioListener::SetPause(true);
        engine_.prefs().SaveIfChanged();
    } else {
        AudioListener::SetPause(audioWasPaused_);
    }
    return true;
}

}  // namespace engine::platform
