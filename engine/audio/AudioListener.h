// AudioListener: static face of the master volume and the global pause of the current
// engine's AudioSystem. Both are engine-wide and survive scene loads.
#pragma once

namespace engine {

struct AudioListener {
    /// Master volume 0..1; 1 when the engine has no audio system.
    static float volume();
    static void SetVolume(float volume);
    /// The global pause: while on, every source holds where it is.
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
