/*
 * Keeps the playback state of a scene object's sound and mirrors it to one device voice. Setters
 * clamp, return early when nothing changes, store the value and only then forward it, so the
 * fields hold good even when device() is null. Awake opens the voice that the later device calls
 * name. Play hands the source to the AudioSystem, which calls AdvancePlayback on each frame that
 * is not globally paused until it returns false. The end of a clip is therefore decided here by
 * counted time, not asked of the device.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/ReflectionImpl.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {
// Keeps the pitch above 0, as AudioDevice requires, and keeps time_ moving forward so that a
// non-looping clip can reach its end.
constexpr float MINIMUM_PITCH = 0.01f;
}

void AudioSource::Reflect(TypeBuilder& t) {
    t.Field("clip", &AudioSource::clip_);
    t.Field("volume", &AudioSource::volume_);
    t.Field("pitch", &AudioSource::pitch_);
    t.Field("loop", &AudioSource::loop_);
    t.Field("playOnAwake", &AudioSource::playOnAwake_);
    t.Field("spatialBlend", &AudioSource::spatialBlend_);
    t.Field("minDistance", &AudioSource::minDistance_);
    t.Field("maxDistance", &AudioSource::maxDistance_);
    t.Field("rolloff", &AudioSource::rolloff_);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
}

AudioDevice* AudioSource::device() const { return system_ ? &system_->device() : nullptr; }

// Reflect registers the fields themselves, not the setters, so the limits the setters apply are
// applied again here before the voice hears of them. minDistance_ is settled before maxDistance_,
// which may not lie below it: -2 and -5 become 0 and 0.
void AudioSource::Awake() {
    system_ = AudioSystem::Current();
    if (!system_) return;
    volume_ = std::clamp(volume_, 0.0f, 1.0f);
    pitch_ = std::max(pitch_, MINIMUM_PITCH);
    spatialBlend_ = std::clamp(spatialBlend_, 0.0f, 1.0f);
    rolloff_ = std::clamp(rolloff_, 0.0f, 1.0f);
    minDistance_ = std::max(minDistance_, 0.0f);
    maxDistance_ = std::max(maxDistance_, minDistance_);
    AudioDevice& d = system_->device();
    voice_ = d.OpenVoice(gameObject().name());
    // A new voice starts with the device's defaults; only what differs is sent.
    if (clip_) d.SetClip(voice_, clip_);
    if (volume_ != 1) d.SetVolume(voice_, volume_);
    if (pitch_ != 1) d.SetPitch(voice_, pitch_);
    if (loop_) d.SetLoop(voice_, true);
    if (spatialBlend_ > 0) SendSpatial();
}

void AudioSource::OnEnable() {
    // Testing the clip first spares a source without one the warning Play would log at every
    // enable.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (AudioDevice* d = device()) d->CloseVoice(voice_);
    voice_ = 0;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Stops before the clip is replaced, so that observers of Stopped still find the old clip on
    // the source and the voice is silent when the device gets the new one.
    Stop();
    clip_ = std::move(clip);
    if (AudioDevice* d = device()) d->SetClip(voice_, clip_);
}

void AudioSource::SetVolume(float volume) {
    // Clamped before the comparison, so asking for 1.5 at volume 1 counts as no change and sends
    // nothing.
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == volume_) return;
    volume_ = volume;
    if (AudioDevice* d = device()) d->SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch = std::max(pitch, MINIMUM_PITCH);
    if (pitch == pitch_) return;
    pitch_ = pitch;
    if (AudioDevice* d = device()) d->SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (AudioDevice* d = device()) d->SetLoop(voice_, loop_);
}

VoiceSpatial AudioSource::spatial() const {
    // The blend is folded into the rolloff, as the device has no blend of its own: blend 0.5 with
    // rolloff 0.8 gives 0.4, so 0.6 of the gain is left at maxDistance.
    return {spatialBlend_ > 0, minDistance_, maxDistance_, spatialBlend_ * rolloff_};
}

// Sends the place along with the settings because SendPosition skips flat sources: one that moved
// while flat would otherwise turn positional at an outdated place.
void AudioSource::SendSpatial() {
    AudioDevice* d = device();
    if (!d) return;
    d->SetSpatial(voice_, spatial());
    sentPosition_ = transform().position();
    if (spatialBlend_ > 0) d->SetPosition(voice_, sentPosition_);
}

void AudioSource::SetSpatialBlend(float blend) {
    blend = std::clamp(blend, 0.0f, 1.0f);
    if (blend == spatialBlend_) return;
    spatialBlend_ = blend;
    SendSpatial();
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    minDistance = std::max(minDistance, 0.0f);
    // Raises the far distance to the near one if needed, so (10, 4) becomes 10 to 10. The
    // std::clamp in gainAtListener needs this order.
    maxDistance = std::max(maxDistance, minDistance);
    if (minDistance == minDistance_ && maxDistance == maxDistance_) return;
    minDistance_ = minDistance;
    maxDistance_ = maxDistance;
    SendSpatial();
}

void AudioSource::SetRolloff(float rolloff) {
    rolloff = std::clamp(rolloff, 0.0f, 1.0f);
    if (rolloff == rolloff_) return;
    rolloff_ = rolloff;
    SendSpatial();
}

// Repeats the device's distance model in numbers. With volume 0.8, blend 1, rolloff 0.5, distances
// 1 to 5 and the listener 3 away, fall is 0.5, the factor 0.75 and the result 0.6.
float AudioSource::gainAtListener() const {
    if (spatialBlend_ <= 0) return volume_;
    const Vector3 listener = system_ ? system_->listenerPosition() : Vector3(0, 0, 0);
    const float span = maxDistance_ - minDistance_;
    const float distance = std::clamp(glm::distance(transform().position(), listener), minDistance_, maxDistance_);
    // Equal distances leave no range to fall over; fall stays 0, which avoids a division by zero
    // and gives full volume everywhere.
    const float fall = span > 0 ? (distance - minDistance_) / span : 0.0f;
    return volume_ * std::clamp(1.0f - spatialBlend_ * rolloff_ * fall, 0.0f, 1.0f);
}

void AudioSource::SendPosition() {
    if (spatialBlend_ <= 0) return;
    const Vector3 at = transform().position();
    if (at == sentPosition_) return;
    sentPosition_ = at;
    if (AudioDevice* d = device()) d->SetPosition(voice_, at);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning(fmt::format("The audio source on {} is disabled and cannot play", name()));
        return;
    }
    if (!clip_) {
        Log::Warning(fmt::format("The audio source on {} has no clip to play", name()));
        return;
    }
    AudioDevice* d = device();
    if (!d) return;
    // AfterLateUpdate sends places for tracked sources only, so one that moved while silent must
    // send its place before it sounds.
    SendPosition();
    d->Play(voice_);
    playing_ = true;
    paused_ = false;
    time_ = 0;
    system_->Track(*this);
    system_->Notify(PlaybackEventKind::Played, *this);
}

// A paused source still has playing_ set and is stopped too. The state is cleared before Notify,
// so an observer that calls Play from the callback does not have its new state overwritten.
void AudioSource::Stop() {
    if (!playing_) return;
    if (AudioDevice* d = device()) d->Stop(voice_);
    playing_ = false;
    paused_ = false;
    time_ = 0;
    if (system_) system_->Notify(PlaybackEventKind::Stopped, *this);
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (AudioDevice* d = device()) d->Pause(voice_);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (AudioDevice* d = device()) d->Resume(voice_);
    // A paused source drops out of the AudioSystem's list at the next advance, so it has to be
    // tracked again. Track ignores it if it is still listed.
    if (system_) system_->Track(*this);
}

bool AudioSource::AdvancePlayback(double seconds) {
    if (!isPlaying()) return false;
    time_ += seconds * pitch_;
    if (clip_ ? clip_->LastsBeyond(time_) : time_ < 0.0) return true;
    const double length = clip_ ? clip_->length() : 0.0;
    if (loop_ && length > 0) {
        // Keeps the overshoot so that loops do not drift: a 2 second clip at 2.3 continues at 0.3.
        // A length of 0 never gets here and ends the source instead.
        time_ = std::fmod(time_, length);
        return true;
    }
    // Cleared before Notify so that an observer may call Play at once; that call tracks the source
    // again, and the false returned below does not undo it.
    playing_ = false;
    time_ = 0;
    system_->Notify(PlaybackEventKind::Ended, *this);
    return false;
}

void RegisterAudioTypes() { RegisterTypes<AudioSource, AudioListener>(); }

}  // namespace engine
