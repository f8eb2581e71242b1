// AudioDevice: where the audio sources' voices sound. One voice per AudioSource; a new voice
// has no clip, volume 1, pitch 1, no loop and is flat (heard the same wherever it is). The
// AudioSystem sends only changes, so a device sees no calls in a frame where nothing about the
// sound changes.
//
// A positional voice is heard from its place in the world relative to the listener, its gain
// falling linearly with the distance from minDistance to maxDistance (times rolloff) and staying
// there beyond: OpenAL's clamped linear distance model. Places are in world units, +z forward.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

using VoiceId = uint32_t;

/// How a voice is heard from its place; see AudioDevice.
struct VoiceSpatial {
    bool positional = false;
    float minDistance = 1;
    float maxDistance = 500;
    float rolloff = 1;
    bool operator==(const VoiceSpatial&) const = default;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// `label` names the voice's owner (its object's name) for recordings.
    virtual VoiceId OpenVoice(const std::string& label) = 0;
    virtual void CloseVoice(VoiceId voice) = 0;
    /// The voice is silent when this is called; `clip` may be empty.
    virtual void SetClip(VoiceId voice, const std::shared_ptr<const AudioClip>& clip) = 0;
    /// 0..1.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Playback speed factor; above 0.
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    /// Makes the voice positional (`rolloff` 0..1 of the full fall at maxDistance) or flat.
    virtual void SetSpatial(VoiceId voice, const VoiceSpatial& spatial) = 0;
    /// Where a positional voice sounds.
    virtual void SetPosition(VoiceId voice, const Vector3& position) = 0;
    /// Where the listener stands and which way it faces.
    virtual void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) = 0;
    /// Starts the clip from its beginning, cutting off what the voice was sounding.
    virtual void Play(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    /// The listener's gain over every voice, 0..1.
    virtual void SetMasterVolume(float volume) = 0;
    /// Holds every voice where it is (paused voices stay paused when the hold ends).
    virtual void SetGlobalPause(bool paused) = 0;
    /// False for a device that makes no sound.
    virtual bool audible() const = 0;
};

/// Accepts everything and makes no sound: the fallback when no output can be opened.
class SilentAudioDevice final : public AudioDevice {
public:
    VoiceId OpenVoice(const std::string&) override { return ++lastVoice_; }
    void CloseVoice(VoiceId) override {}
    void SetClip(VoiceId, const std::shared_ptr<const AudioClip>&) override {}
    void SetVolume(VoiceId, float) override {}
    void SetPitch(VoiceId, float) override {}
    void SetLoop(VoiceId, bool) override {}
    void SetSpatial(VoiceId, const VoiceSpatial&) override {}
    void SetPosition(VoiceId, const Vector3&) override {}
    void SetListener(const Vector3&, const Vector3&, const Vector3&) override {}
    void Play(VoiceId) override {}
    void Stop(VoiceId) override {}
    void Pause(VoiceId) override {}
    void Resume(VoiceId) override {}
    void SetMasterVolume(float) override {}
    void SetGlobalPause(bool) override {}
    bool audible() const override { return false; }

private:
    VoiceId lastVoice_ = 0;
};

/// The system's sound output through OpenAL Soft; a SilentAudioDevice, after one warning line,
/// when no output device can be opened (as on a machine without a sound card).
std::unique_ptr<AudioDevice> OpenAudioOutput();

}  // namespace engine
