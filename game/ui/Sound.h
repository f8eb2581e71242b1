// Sound: one named entry of the sound table, with its clip, playback settings and voice.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

struct Sound {
    ENGINE_RECORD(Sound, "Sound") {
        t.Field("name", &Sound::name);
        t.Field("clip", &Sound::clip);
        t.Field("volume", &Sound::volume);
        t.Field("pitch", &Sound::pitch);
        t.Field("loop", &Sound::loop);
    }
    /// Compared exactly (case-sensitive).
    std::string name;
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    /// The entry's voice, made at creation; not part of the scene.
    engine::Ref<engine::AudioSource> source;
};
