// AudioSource: one voice on a scene object that plays one clip at a time. Playing starts the
// clip from its beginning, cutting off what the source was sounding. A non-looping source
// ends by itself once its clip has played, measured in unscaled game time times the pitch, so
// that runs with a fixed step give the same result with or without a sound card.
//
// A source with a spatial blend above 0 is heard from its object's place: at its full volume
// within minDistance of the listener, falling linearly to (1 - spatialBlend * rolloff) of it at
// maxDistance and staying there beyond (OpenAL's clamped linear distance model, which sounds it).
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {

class AudioSystem;

class AudioSource final : public Component {
    ENGINE_COMPONENT(AudioSource, "AudioSource", Component)
public:
    static void Reflect(TypeBuilder& t);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// A new clip cuts off the one sounding.
    void SetClip(std::shared_ptr<AudioClip> clip);
    /// 0..1 (clamped).
    float volume() const { return volume_; }
    void SetVolume(float volume);
    /// Playback speed factor; values below 0.01 count as 0.01.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    /// Plays the clip each time the source is enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    /// 0 flat (heard the same anywhere) to 1 fully positional (clamped).
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    /// World units; the fall of the gain runs from `minDistance` to `maxDistance`.
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    void SetDistances(float minDistance, float maxDistance);
    /// 0..1: the part of the gain lost at maxDistance by a fully positional source (clamped).
    float rolloff() const { return rolloff_; }
    void SetRolloff(float rolloff);

    /// The source's volume as heard at the listener now: its volume times the distance's fall
    /// (the master volume and the pause aside).
    float gainAtListener() const;

    /// Plays the clip from its beginning (a warning when there is none or the source is disabled).
    void Play();
    /// Stops what the source is sounding or holding paused; does nothing otherwise.
    void Stop();
    void Pause();
    void UnPause();

    /// True from Play until Stop, Pause or the clip's end; stays true under the global pause.
    bool isPlaying() const { return playing_ && !paused_; }
    /// Seconds into the clip.
    float time() const { return static_cast<float>(time_); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- used by AudioSystem ----
    /// Moves the playback position on by `seconds` of unscaled time; false once it is silent.
    bool AdvancePlayback(double seconds);
    /// Tells the output where a positional source stands, when it has moved.
    void SendPosition();

private:
    AudioDevice* device() const;
    VoiceSpatial spatial() const;
    void SendSpatial();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    float rolloff_ = 1;
    Vector3 sentPosition_{0, 0, 0};

    AudioSystem* system_ = nullptr;  // the engine's, which outlives every component
    VoiceId voice_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
};

/// Makes AudioSource loadable from scene files.
void RegisterAudioTypes();

}  // namespace engine
