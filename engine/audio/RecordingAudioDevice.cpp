/*
 * Turns device calls into a list of events that can be read back as text. Calls that affect the
 * sound go through Record, which copies the voice's label and clip name into the event, so a later
 * SetClip or CloseVoice does not alter what was recorded. Spatial settings and places only
 * overwrite the voice's entry. A voice must be opened first for its names to appear; an unknown id
 * still yields an event, with empty names.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

namespace engine {

namespace {
// Takes a float because AudioEvent keeps its on and off states as 1 or 0 in value.
const char* OnOff(float value) { return value != 0 ? "on" : "off"; }
}  // namespace

// The names go in as stored, so a voice labelled Door without a clip gives "play Door " with a
// trailing space. The {:g} format drops needless zeros: 1.0 prints as 1.
std::string AudioEvent::ToString() const {
    switch (kind) {
        case AudioEventKind::Play: return fmt::format("play {} {}", source, clip);
        case AudioEventKind::Stop: return fmt::format("stop {} {}", source, clip);
        case AudioEventKind::Pause: return fmt::format("pause {} {}", source, clip);
        case AudioEventKind::Resume: return fmt::format("resume {} {}", source, clip);
        case AudioEventKind::Volume: return fmt::format("volume {} {:g}", source, value);
        case AudioEventKind::Pitch: return fmt::format("pitch {} {:g}", source, value);
        case AudioEventKind::Loop: return fmt::format("loop {} {}", source, OnOff(value));
        case AudioEventKind::Clip: return fmt::format("clip {} {}", source, clip);
        case AudioEventKind::MasterVolume: return fmt::format("master volume {:g}", value);
        case AudioEventKind::GlobalPause: return fmt::format("global pause {}", OnOff(value));
    }
    // Reached only by a value outside the enum, as each kind has its case above.
    return "?";
}

VoiceId RecordingAudioDevice::OpenVoice(const std::string& label) {
    // Counting up before use makes 1 the first id and leaves 0 for events that belong to no voice.
    // Closed ids are not handed out again.
    voices_[++lastVoice_] = Voice{label, {}};
    return lastVoice_;
}

void RecordingAudioDevice::CloseVoice(VoiceId voice) { voices_.erase(voice); }

void RecordingAudioDevice::SetClip(VoiceId voice, const std::shared_ptr<const AudioClip>& clip) {
    auto it = voices_.find(voice);
    // Stored before Record runs, so the event names the new clip. An empty pointer clears the
    // name.
    if (it != voices_.end()) it->second.clip = clip ? clip->name() : std::string();
    Record(AudioEventKind::Clip, voice);
}

void RecordingAudioDevice::SetVolume(VoiceId voice, float volume) { Record(AudioEventKind::Volume, voice, volume); }
void RecordingAudioDevice::SetPitch(VoiceId voice, float pitch) { Record(AudioEventKind::Pitch, voice, pitch); }
void RecordingAudioDevice::SetLoop(VoiceId voice, bool loop) { Record(AudioEventKind::Loop, voice, loop ? 1.0f : 0.0f); }
void RecordingAudioDevice::SetSpatial(VoiceId voice, const VoiceSpatial& spatial) {
    // Uses find because operator[] would create an entry for an unknown or closed voice.
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.spatial = spatial;
}
void RecordingAudioDevice::SetPosition(VoiceId voice, const Vector3& position) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.position = position;
}
VoiceSpatial RecordingAudioDevice::spatial(VoiceId voice) const {
    const auto it = voices_.find(voice);
    // An unknown or closed voice reads as the default, which is flat.
    return it == voices_.end() ? VoiceSpatial{} : it->second.spatial;
}
Vector3 RecordingAudioDevice::position(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? Vector3(0, 0, 0) : it->second.position;
}
void RecordingAudioDevice::Play(VoiceId voice) { Record(AudioEventKind::Play, voice); }
void RecordingAudioDevice::Stop(VoiceId voice) { Record(AudioEventKind::Stop, voice); }
void RecordingAudioDevice::Pause(VoiceId voice) { Record(AudioEventKind::Pause, voice); }
void RecordingAudioDevice::Resume(VoiceId voice) { Record(AudioEventKind::Resume, voice); }
// No voice has id 0, so Record finds none and leaves source and clip empty.
void RecordingAudioDevice::SetMasterVolume(float volume) { Record(AudioEventKind::MasterVolume, 0, volume); }
void RecordingAudioDevice::SetGlobalPause(bool paused) { Record(AudioEventKind::GlobalPause, 0, paused ? 1.0f : 0.0f); }

std::vector<std::string> RecordingAudioDevice::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(events_.size());
    for (const AudioEvent& e : events_) lines.push_back(e.ToString());
    return lines;
}

// Appends the event whether or not the voice is known, so the order of calls is kept complete for
// the kinds recorded.
void RecordingAudioDevice::Record(AudioEventKind kind, VoiceId voice, float value) {
    AudioEvent e{kind, voice, {}, {}, value};
    auto it = voices_.find(voice);
    if (it != voices_.end()) {
        e.source = it->second.label;
        e.clip = it->second.clip;
    }
    events_.push_back(std::move(e));
}

}  // namespace engine
