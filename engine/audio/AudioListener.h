// AudioListener: the ears of a scene, on its camera. Positional sources are heard from where they
// stand relative to the object of the listener enabled first (from the world's origin, facing
// +z, while none is). Its static face holds the master volume and the global pause of the
// current engine's AudioSystem; both are engine-wide and survive scene loads.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
    ENGINE_COMPONENT(AudioListener, "AudioListener", Component)
public:
    /// Master volume 0..1; 1 when the engine has no audio system.
    static float volume();
    static void SetVolume(float volume);
    /// The global pause: while on, every source holds where it is.
    static bool pause();
    static void SetPause(bool paused);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
