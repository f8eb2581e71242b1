/*
 * Plays sounds through OpenAL, with voice names checked against sources_ before they are used and
 * this device's context made current before OpenAL is touched. A clip travels in two steps:
 * SetClip only notes it in unattached_, and the next Play lets AttachClip fetch a 16-bit buffer
 * from BufferFor, which keeps it for later voices. The global pause runs beside the voices' own
 * states: heldByGlobalPause_ names the sources to start when it ends, and is empty whenever
 * globallyPaused_ is false. OpenAudioOutput falls back to a silent device when OpenAL cannot be
 * opened.
 */
#include "engine/audio/internal/OpenALAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace internal {

namespace {

// Clamping comes before scaling, so the rounded value fits an int16_t: 1.5 becomes 32767, -1
// becomes -32767, and 0.5 gives 16383.5, rounded away from zero to 16384.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

/// OpenAL's right-handed space from the engine's left-handed one.
Vector3 ToOpenAL(const Vector3& v) { return {v.x, v.y, -v.z}; }

}  // namespace

OpenALAudioDevice::OpenALAudioDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    MakeCurrent();
    // Silent beyond a positional voice's maximum distance, where the inverse models never are.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
}

// The order matters: OpenAL refuses to delete a buffer that a source still uses, and a device
// cannot be closed while it has a context, so sources go first, then buffers, context and device.
OpenALAudioDevice::~OpenALAudioDevice() {
    MakeCurrent();
    for (ALuint source : sources_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenALAudioDevice::MakeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// Returns 0 when OpenAL has no source to give. That value never enters sources_, so later calls
// with it do nothing.
VoiceId OpenALAudioDevice::OpenVoice(const std::string& label) {
    MakeCurrent();
    ALuint source = 0;
    // Clears an error left by an earlier call, so that the check below sees only that of
    // alGenSources.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error(fmt::format("No sound voice is left for {}; it stays silent", label));
        return 0;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    sources_.insert(source);
    return source;
}

// The voice leaves all three collections, because OpenAL may give the same name to a later source,
// which would inherit a pending clip or a held start.
void OpenALAudioDevice::CloseVoice(VoiceId voice) {
    if (!Known(voice)) return;
    MakeCurrent();
    ALuint source = voice;
    alSourceStop(source);
    alDeleteSources(1, &source);
    sources_.erase(source);
    heldByGlobalPause_.erase(source);
    unattached_.erase(source);
}

// Needs a clip that is not null and a current context. The map is keyed by address, which a new
// clip may reuse after an old one is freed; the weak_ptr tells them apart, as an expired entry is
// not served. A result of 0 means no buffer, and failures are not kept, so a later call tries
// again.
ALuint OpenALAudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end() && !it->second.clip.expired()) return it->second.name;
    // Buffers of clips that are gone are attached to no source: drop them before adding one.
    for (auto i = buffers_.begin(); i != buffers_.end();) {
        if (!i->second.clip.expired()) { ++i; continue; }
        alDeleteBuffers(1, &i->second.name);
        i = buffers_.erase(i);
    }
    if (clip->channels() != 1 && clip->channels() != 2) {
        Log::Error(fmt::format("The sound {} has {} channels; only mono and stereo can be played", clip->name(),
                               clip->channels()));
        return 0;
    }
    const std::vector<int16_t> pcm = ToPcm16(clip->samples());
    ALuint name = 0;
    alGetError();
    alGenBuffers(1, &name);
    // The size is in bytes: 88200 stereo samples, one second at 44100 Hz, make 176400. OpenAL
    // keeps its first error until it is read, so one check covers both calls.
    alBufferData(name, clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error(fmt::format("The sound {} cannot be handed to the sound output", clip->name()));
        alDeleteBuffers(1, &name);
        return 0;
    }
    buffers_[clip.get()] = Buffer{clip, name};
    return name;
}

void OpenALAudioDevice::SetClip(VoiceId voice, const std::shared_ptr<const AudioClip>& clip) {
    if (!Known(voice)) return;
    MakeCurrent();
    // A buffer can be attached only to a stopped source; game time may end a clip a little
    // before the output has played its last samples.
    alSourceStop(voice);
    // Without this the end of a global pause would start the voice again, though it was stopped
    // here.
    heldByGlobalPause_.erase(voice);
    alSourcei(voice, AL_BUFFER, 0);
    if (clip)
        unattached_[voice] = clip;
    else
        unattached_.erase(voice);
}

// With no clip pending, the buffer attached earlier stays, so replaying a voice costs nothing
// here. An empty or unplayable clip attaches buffer 0, and its entry is dropped too, so a failure
// is logged once per SetClip and not at each Play.
void OpenALAudioDevice::AttachClip(VoiceId voice) {
    const auto it = unattached_.find(voice);
    if (it == unattached_.end()) return;
    const ALuint buffer = it->second->samples().empty() ? 0 : BufferFor(it->second);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    unattached_.erase(it);
}

void OpenALAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (!Known(voice)) return;
    MakeCurrent();
    alSourcef(voice, AL_GAIN, volume);
}

void OpenALAudioDevice::SetPitch(VoiceId voice, float pitch) {
    if (!Known(voice)) return;
    MakeCurrent();
    alSourcef(voice, AL_PITCH, pitch);
}

void OpenALAudioDevice::SetLoop(VoiceId voice, bool loop) {
    if (!Known(voice)) return;
    MakeCurrent();
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

// A flat voice has its offset reset, since an earlier SetPosition may have moved it, and its
// rolloff set to 0, so distance does not change its gain. A positional voice keeps the position it
// has until SetPosition is called.
void OpenALAudioDevice::SetSpatial(VoiceId voice, const VoiceSpatial& spatial) {
    if (!Known(voice)) return;
    MakeCurrent();
    alSourcei(voice, AL_SOURCE_RELATIVE, spatial.positional ? AL_FALSE : AL_TRUE);
    if (!spatial.positional) alSource3f(voice, AL_POSITION, 0, 0, 0);
    // With rolloff 1, a minimum of 1 and a maximum of 11, a source 6 away gets a gain of 1 - 5/10
    // = 0.5.
    alSourcef(voice, AL_REFERENCE_DISTANCE, spatial.minDistance);
    alSourcef(voice, AL_MAX_DISTANCE, spatial.maxDistance);
    alSourcef(voice, AL_ROLLOFF_FACTOR, spatial.positional ? spatial.rolloff : 0.0f);
}

void OpenALAudioDevice::SetPosition(VoiceId voice, const Vector3& position) {
    if (!Known(voice)) return;
    MakeCurrent();
    const Vector3 p = ToOpenAL(position);
    alSource3f(voice, AL_POSITION, p.x, p.y, p.z);
}

void OpenALAudioDevice::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) {
    MakeCurrent();
    const Vector3 p = ToOpenAL(position), f = ToOpenAL(forward), u = ToOpenAL(up);
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    // OpenAL takes forward first, then up, in one array. The engine's forward (0, 0, 1) arrives as
    // (0, 0, -1), OpenAL's default view direction.
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenALAudioDevice::Play(VoiceId voice) {
    if (!Known(voice)) return;
    MakeCurrent();
    AttachClip(voice);
    // Rewinding first makes a paused source start over instead of resuming.
    alSourceRewind(voice);
    alSourcePlay(voice);
    // Under a global pause the voice is held at its start, and SetGlobalPause(false) sets it
    // going.
    if (globallyPaused_) {
        alSourcePause(voice);
        heldByGlobalPause_.insert(voice);
    }
}

void OpenALAudioDevice::Stop(VoiceId voice) {
    if (!Known(voice)) return;
    MakeCurrent();
    alSourceStop(voice);
    heldByGlobalPause_.erase(voice);
}

// Dropping the hold lets a voice paused during a global pause stay paused after it.
void OpenALAudioDevice::Pause(VoiceId voice) {
    if (!Known(voice)) return;
    MakeCurrent();
    alSourcePause(voice);
    heldByGlobalPause_.erase(voice);
}

// During a global pause the wish is only noted. Otherwise alSourcePlay continues a paused source
// where it stood, but starts a stopped or playing one from the beginning.
void OpenALAudioDevice::Resume(VoiceId voice) {
    if (!Known(voice)) return;
    MakeCurrent();
    if (globallyPaused_) heldByGlobalPause_.insert(voice);
    else alSourcePlay(voice);
}

void OpenALAudioDevice::SetMasterVolume(float volume) {
    MakeCurrent();
    alListenerf(AL_GAIN, volume);
}

// Only sources playing at this moment are held, so voices the caller had paused stay paused
// afterwards. A repeated call with the same value changes nothing.
void OpenALAudioDevice::SetGlobalPause(bool paused) {
    if (paused == globallyPaused_) return;
    MakeCurrent();
    globallyPaused_ = paused;
    if (paused) {
        for (ALuint source : sources_) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) continue;
            alSourcePause(source);
            heldByGlobalPause_.insert(source);
        }
    } else {
        for (ALuint source : heldByGlobalPause_) alSourcePlay(source);
        heldByGlobalPause_.clear();
    }
}

}  // namespace internal

// Opens the default device. If any step fails, what was made is released, context before device;
// on success the returned object owns both.
std::unique_ptr<AudioDevice> OpenAudioOutput() {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        Log::Warning("No sound output can be opened; the game runs silent");
        return std::make_unique<SilentAudioDevice>();
    }
    return std::make_unique<internal::OpenALAudioDevice>(device, context);
}

}  // namespace engine
