// OpenALAudioDevice: voices as OpenAL sources, clips as OpenAL buffers (one per clip, made on
// first use). Sources are relative to the listener, so every sound is heard as a flat 2D sound.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <set>

namespace engine::audio_internal {

class OpenALAudioDevice final : public AudioDevice {
public:
    /// Takes over an opened device and its current context.
    OpenALAudioDevice(ALCdevice* device, ALCcontext* context);
    ~OpenALAudioDevice() override;
    OpenALAudioDevice(const OpenALAudioDevice&) = delete;
    OpenALAudioDevice& operator=(const OpenALAudioDevice&) = delete;

    VoiceId OpenVoice(const std::string& label) override;
    void CloseVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, const std::shared_ptr<const AudioClip>& clip) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Play(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetMasterVolume(float volume) override;
    void SetGlobalPause(bool paused) override;
    bool audible() const override { return true; }

private:
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint name = 0;
    };
    /// Several engines may live in one process (tests); each call works on this device's context.
    void MakeCurrent() const;
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    /// A voice is the name of its OpenAL source.
    bool Known(VoiceId voice) const { return sources_.count(voice) > 0; }

    ALCdevice* device_;
    ALCcontext* context_;
    std::set<ALuint> sources_;
    std::map<const AudioClip*, Buffer> buffers_;
    bool globallyPaused_ = false;
    std::set<ALuint> heldByGlobalPause_;
};

}  // namespace engine::audio_internal
