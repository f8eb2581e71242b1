/*
 * Loads sounds and puts off decoding where it can. LoadFile decodes at once or, when the header
 * promises a whole sound, keeps the encoded bytes. Such a clip then has two paths that share its
 * mutable members: samples() decodes everything and drops the bytes, while frameCount() and
 * LastsBeyond() count frames in chunks with a separate decoder. The path that finishes first
 * reports any damage and sets counted_, so the other does not report it again.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/internal/SoundDecoder.h"
#include "engine/audio/internal/VorbisDecoder.h"
#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int MAX_CHANNELS = 8;
constexpr int MAX_RATE = 384000;
// The most frames asked for in one step, about 85 ms at 48 kHz.
constexpr size_t CHUNK_FRAMES = 4096;

/// Every frame the decoder gives, up to MAX_FRAMES, appended to `kept`. The frame count in the
/// header of a cut or damaged file can be anything, so the buffer grows with what is actually
/// decoded.
size_t ReadFrames(internal::SoundDecoder& decoder, std::vector<float>& kept) {
    size_t frames = 0;
    while (frames < AudioClip::MAX_FRAMES) {
        // The last request shrinks to what is left: after 7031 full chunks, 1024 of the 28,800,000
        // frames remain.
        const size_t got = decoder.Decode(kept, std::min(CHUNK_FRAMES, AudioClip::MAX_FRAMES - frames));
        if (got == 0) break;
        frames += got;
    }
    return frames;
}

/// A file is worth keeping encoded when it promises its sound whole: frames claimed, its end there.
bool PromisesItsSound(const internal::SoundFormat& format) { return format.complete && format.frames > 0; }

// LoadFile turns away anything outside these ranges, so a loaded clip has at least one channel and
// a rate above zero.
bool Playable(const internal::SoundFormat& format) {
    return format.channels >= 1 && format.channels <= MAX_CHANNELS && format.rate >= 1 && format.rate <= MAX_RATE;
}

void ReportCutShort(const std::filesystem::path& file, size_t read, const internal::SoundFormat& format) {
    // Stopping at MAX_FRAMES is the clip's own limit, not damage, so nothing is logged.
    if (read >= AudioClip::MAX_FRAMES) return;
    if (read < format.frames)
        Log::Error(fmt::format("The sound {} is cut short: {} of {} frames read; the clip ends there", file.string(),
                               read, format.frames));
    else if (!format.complete)
        Log::Error(fmt::format("The sound {} is cut short: {} frames read before its end is missing; the clip ends there",
                               file.string(), read));
}

void ReportNoSound(const std::filesystem::path& file) {
    Log::Error(fmt::format("The sound {} holds no sound that can be decoded", file.string()));
}

/// What the first decoding of a kept file found wrong, if anything: no decoder (`why`), no
/// sound, or fewer frames than it promised.
void ReportFirstDecoding(const std::filesystem::path& file, bool opened, const std::string& why, size_t read,
                         const internal::SoundFormat& format) {
    if (!opened)
        Log::Error(fmt::format("The sound {} cannot be read: it {}", file.string(), why));
    else if (read == 0)
        ReportNoSound(file);
    else
        ReportCutShort(file, read, format);
}

}  // namespace

struct AudioClip::Encoded {
    std::filesystem::path file;
    std::string bytes;
    internal::SoundFormat format;
};

/// A count of the kept file's frames, taken a piece at a time.
struct AudioClip::Count {
    std::unique_ptr<internal::SoundDecoder> decoder;
    // Counted frames land here and are discarded; clearing it between chunks lets its memory be
    // reused.
    std::vector<float> scratch;
    size_t frames = 0;
};

// The division drops an incomplete last frame: 7 samples in 2 channels make 3 frames.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frames_(channels > 0 ? samples_.size() / static_cast<size_t>(channels) : 0),
      counted_(true),
      channels_(channels),
      frequency_(frequency) {}

AudioClip::AudioClip(std::string name, std::unique_ptr<Encoded> encoded, int channels, int frequency)
    : name_(std::move(name)), encoded_(std::move(encoded)), channels_(channels), frequency_(frequency) {}

// Calls new directly because std::make_shared cannot reach the private constructor.
std::shared_ptr<AudioClip> AudioClip::KeptEncoded(const std::filesystem::path& file, std::string bytes,
                                                  const internal::SoundFormat& format) {
    return std::shared_ptr<AudioClip>(new AudioClip(file.stem().string(),
                                                    std::make_unique<Encoded>(Encoded{file, std::move(bytes), format}),
                                                    format.channels, format.rate));
}

// Defined here, where Encoded and Count are complete types, as the unique_ptr members need that to
// delete them.
AudioClip::~AudioClip() = default;

// The first call on a kept clip pays for the whole decoding; Decode resets encoded_, so later
// calls just return the samples.
const std::vector<float>& AudioClip::samples() const {
    if (encoded_) Decode();
    return samples_;
}

size_t AudioClip::frameCount() const {
    while (!counted_) CountFurther();
    return frames_;
}

// Stops counting once the frames so far settle the answer. For 0.1 seconds at 48 kHz, one full
// chunk reaches 0.085 and is not enough; the second reaches 0.171 and gives true.
bool AudioClip::LastsBeyond(double seconds) const {
    while (!counted_) {
        if (seconds < SecondsOf(count_ ? count_->frames : 0)) return true;
        CountFurther();
    }
    return seconds < SecondsOf(frames_);
}

void AudioClip::CountFurther() const {
    std::string why;
    // The count decodes a copy of the bytes: the samples may be asked for later.
    if (!count_) count_.reset(new Count{internal::OpenSoundDecoder(encoded_->bytes, why), {}, 0});
    size_t got = 0;
    if (count_->decoder) {
        count_->scratch.clear();
        got = count_->decoder->Decode(count_->scratch, std::min(CHUNK_FRAMES, MAX_FRAMES - count_->frames));
        count_->frames += got;
    }
    if (got > 0 && count_->frames < MAX_FRAMES) return;
    // `why` is filled only by the call that opens the decoder. If that fails, `got` stays 0 and
    // the report comes in the same call, while the reason is still there.
    ReportFirstDecoding(encoded_->file, count_->decoder != nullptr, why, count_->frames, encoded_->format);
    frames_ = count_->frames;
    counted_ = true;
    count_.reset();
}

void AudioClip::Decode() const {
    std::string why;
    // The bytes are given up here, so encoded_ must be reset below or the next samples() would
    // decode an emptied string.
    const std::unique_ptr<internal::SoundDecoder> decoder = internal::OpenSoundDecoder(std::move(encoded_->bytes), why);
    const size_t read = decoder ? ReadFrames(*decoder, samples_) : 0;
    // A finished count has already reported; an unfinished one has not, and is dropped below.
    if (!counted_) ReportFirstDecoding(encoded_->file, decoder != nullptr, why, read, encoded_->format);
    frames_ = read;
    counted_ = true;
    count_.reset();
    encoded_.reset();
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    std::string bytes, why;
    if (!ReadContentFile(file, bytes, why)) {
        Log::Error(fmt::format("The sound {} cannot be read: it {}", file.string(), why));
        return nullptr;
    }
    // An Ogg Vorbis file's headers say all that is needed until it is heard; its decoder is set up then.
    if (const auto vorbis = internal::ReadVorbisFormat(bytes); vorbis && Playable(*vorbis) && PromisesItsSound(*vorbis))
        return KeptEncoded(file, std::move(bytes), *vorbis);
    // The bytes are not moved here, because KeptEncoded may still need them.
    const std::unique_ptr<internal::SoundDecoder> decoder = internal::OpenSoundDecoder(bytes, why);
    if (!decoder) {
        Log::Error(fmt::format("The sound {} cannot be read: it {}", file.string(), why));
        return nullptr;
    }
    const internal::SoundFormat& format = decoder->format();
    if (!Playable(format)) {
        Log::Error(fmt::format("The sound {} cannot be used: {} channels at {} Hz (1 to {} channels, up to {} Hz)",
                               file.string(), format.channels, format.rate, MAX_CHANNELS, MAX_RATE));
        return nullptr;
    }
    // The decoder opened above served only to read the format; a kept clip opens a new one when it
    // is first counted or decoded.
    if (PromisesItsSound(format)) return KeptEncoded(file, std::move(bytes), format);
    std::vector<float> samples;
    const size_t read = ReadFrames(*decoder, samples);
    if (read == 0) {
        ReportNoSound(file);
        return nullptr;
    }
    ReportCutShort(file, read, format);
    return std::make_shared<AudioClip>(file.stem().string(), std::move(samples), format.channels, format.rate);
}

std::shared_ptr<AudioClip> AssetLoader<AudioClip>::Load(const std::filesystem::path& file, Assets&) {
    return AudioClip::LoadFile(file);
}

}  // namespace engine
