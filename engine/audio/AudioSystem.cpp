/*
 * Drives sound frame by frame and carries the static AudioListener calls to the current engine's
 * system. BeginFrame advances the tracked sources and keeps those still playing; AfterLateUpdate
 * then sends the listener's pose and the sources' places. Volume and pause changes go to the
 * device at once, outside that cycle. The lists hold Refs, and entries whose Get gives null are
 * passed over.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/internal/SubsystemLookup.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

AudioSystem* AudioSystem::Current() {
    return internal::FindSubsystemOrReport<AudioSystem>(
        "Sound was asked for, but the engine has no AudioSystem; nothing will sound");
}

void AudioSystem::SetMasterVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == masterVolume_) return;
    masterVolume_ = volume;
    device_->SetMasterVolume(volume);
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    device_->SetGlobalPause(paused);
}

int AudioSystem::AddObserver(PlaybackObserver observer) {
    // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer
    // observer.
    observers_.emplace_back(++lastObserver_, std::move(observer));
    return lastObserver_;
}

void AudioSystem::RemoveObserver(int id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void AudioSystem::BeginFrame() {
    // Under the global pause the list is left as it is, so the same sources go on from the same
    // positions afterwards.
    if (paused_ || sounding_.empty()) return;
    const double seconds = Engine::Current().time().unscaledDeltaTime;
    // Observers told of an ending may play sources again, which tracks them anew.
    std::vector<Ref<AudioSource>> advancing;
    // Leaves sounding_ empty, so Track adds to a different vector from the one being walked. If
    // the ending of A makes an observer restart B, B may be tracked before its own turn; Track's
    // check for known sources keeps it from being listed twice.
    advancing.swap(sounding_);
    for (const Ref<AudioSource>& ref : advancing)
        if (AudioSource* source = ref.Get(); source && source->AdvancePlayback(seconds)) Track(*source);
}

// Reads the transform as it is now, so within a frame it can be ahead of the pose last sent to the
// device.
Vector3 AudioSystem::listenerPosition() const {
    for (const Ref<AudioListener>& ref : listeners_)
        if (const AudioListener* l = ref.Get()) return l->transform().position();
    return {0, 0, 0};
}

void AudioSystem::AfterLateUpdate() {
    // The default pose equals the initial sentListener_, so nothing is sent until a listener
    // differs from it. Once the last listener is gone, this same default moves the device back to
    // the origin.
    Pose pose;
    for (const Ref<AudioListener>& ref : listeners_)
        if (const AudioListener* l = ref.Get()) {
            const Transform& t = l->transform();
            pose = {t.position(), t.forward(), t.up()};
            break;
        }
    if (!(pose == sentListener_)) {
        sentListener_ = pose;
        device_->SetListener(pose.position, pose.forward, pose.up);
    }
    for (const Ref<AudioSource>& ref : sounding_)
        if (AudioSource* source = ref.Get()) source->SendPosition();
}

void AudioSystem::AddListener(AudioListener& listener) {
    // Removing first prevents a double entry and puts a listener that is added again at the end of
    // the order.
    RemoveListener(listener);
    listeners_.emplace_back(&listener);
}

void AudioSystem::RemoveListener(const AudioListener& listener) {
    // Also clears out references whose listener no longer exists.
    std::erase_if(listeners_, [&](const Ref<AudioListener>& r) { return !r || r.Get() == &listener; });
}

void AudioSystem::Track(AudioSource& source) {
    const bool known = std::any_of(sounding_.begin(), sounding_.end(),
                                   [&source](const Ref<AudioSource>& ref) { return ref.Get() == &source; });
    if (!known) sounding_.emplace_back(&source);
}

// Calls the observers in the order they were added, before the source's Play, Stop or
// AdvancePlayback returns; the source has updated its playing state by then.
void AudioSystem::Notify(PlaybackEventKind kind, const AudioSource& source) {
    for (size_t i = 0; i < observers_.size(); ++i) observers_[i].second(kind, source);
}

// ---- the listener ----

void AudioListener::OnEnable() {
    if (AudioSystem* system = AudioSystem::Current()) system->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = AudioSystem::Current()) system->RemoveListener(*this);
}

// ---- static face ----

float AudioListener::volume() {
    AudioSystem* system = AudioSystem::Current();
    return system ? system->masterVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = AudioSystem::Current()) system->SetMasterVolume(volume);
}

bool AudioListener::pause() {
    AudioSystem* system = AudioSystem::Current();
    return system && system->paused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* system = AudioSystem::Current()) system->SetPaused(paused);
}

}  // namespace engine
