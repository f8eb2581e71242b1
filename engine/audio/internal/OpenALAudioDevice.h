// OpenALAudioDevice: voices as OpenAL sources, clips as OpenAL buffers (one per clip, made on
// first use). A flat voice is a source at the listener's own place (relative to it, at no
// distance); a positional one stands in the world, and OpenAL's clamped linear distance model
// sets its gain. OpenAL's space is right-handed: z is mirrored on the way in.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <set>

namespace engine::internal {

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
    void SetSpatial(VoiceId voice, const VoiceSpatial& spatial) override;
    void SetPosition(VoiceId voice, const Vector3& position) override;
    void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) override;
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
    /// Gives the voice the buffer of the clip set on it since it last played.
    void AttachClip(VoiceId voice);
    /// A voice is the name of its OpenAL source.
    bool Known(VoiceId voice) const { return sources_.count(voice) > 0; }

    ALCdevice* device_;
    ALCcontext* context_;
    std::set<ALuint> sources_;
    std::map<const AudioClip*, Buffer> buffers_;
    /// Clips set on voices that have not played since: a clip's samples are decoded and handed
    /// to the output only when it is first played.
    std::map<ALuint, std::shared_ptr<const AudioClip>> unattached_;
    bool globallyPaused_ = false;
    std::set<ALuint> heldByGlobalPause_;
};

}  // namespace engine::internal
