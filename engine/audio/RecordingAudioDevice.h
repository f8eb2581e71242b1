// RecordingAudioDevice: a silent device that keeps every call it receives, in order, for tests
// and traces. Each event names the voice's owner and the clip it held at that moment.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

enum class AudioEventKind { Play, Stop, Pause, Resume, Volume, Pitch, Loop, Clip, MasterVolume, GlobalPause };

struct AudioEvent {
    AudioEventKind kind;
    VoiceId voice = 0;    ///< 0 for master volume and global pause
    std::string source;   ///< the voice's label (its object's name); empty for the listener
    std::string clip;     ///< the voice's clip at that moment; empty when it has none
    float value = 0;      ///< volume, pitch or master volume; 1 or 0 for loop and pause

    /// One line: "play <source> <clip>", "volume <source> 0.5", "loop <source> on",
    /// "master volume 0", "global pause on", ...
    std::string ToString() const;
};

class RecordingAudioDevice final : public AudioDevice {
public:
    VoiceId OpenVoice(const std::string& label) override;
    void CloseVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, const std::shared_ptr<const AudioClip>& clip) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    /// Places are kept as the latest of each voice and of the listener, not as events.
    void SetSpatial(VoiceId voice, const VoiceSpatial& spatial) override;
    void SetPosition(VoiceId voice, const Vector3& position) override;
    void SetListener(const Vector3& position, const Vector3&, const Vector3&) override { listener_ = position; }
    void Play(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetMasterVolume(float volume) override;
    void SetGlobalPause(bool paused) override;
    bool audible() const override { return false; }

    const std::vector<AudioEvent>& events() const { return events_; }
    /// Every event as its ToString line.
    std::vector<std::string> Lines() const;
    void Clear() { events_.clear(); }
    /// The voice's latest spatial settings and place.
    VoiceSpatial spatial(VoiceId voice) const;
    Vector3 position(VoiceId voice) const;
    Vector3 listener() const { return listener_; }

private:
    struct Voice {
        std::string label;
        std::string clip;
        VoiceSpatial spatial;
        Vector3 position{0, 0, 0};
    };
    void Record(AudioEventKind kind, VoiceId voice, float value = 0);

    std::map<VoiceId, Voice> voices_;
    std::vector<AudioEvent> events_;
    VoiceId lastVoice_ = 0;
    Vector3 listener_{0, 0, 0};
};

}  // namespace engine
