// Sound: one named entry of the sound table, with its clip, playback settings and voice.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

struct Sound {
    ENGINE_RECORD(Sound, "Sound");
    /// Compared exactly (case-sensitive).
    std::string name;
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    /// The entry's voice, made at creation; not part of the scene.
    engine::Ref<engine::AudioSource> source;
};
