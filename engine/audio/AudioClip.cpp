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
constexpr size_t CHUNK_FRAMES = 4096;

/// Every frame the decoder gives, up to MAX_FRAMES, kept in `kept` when given, else only counted.
/// The frame count in the header of a cut or damaged file can be anything, so the buffer grows
/// with what is actually decoded.
size_t ReadFrames(internal::SoundDecoder& decoder, std::vector<float>* kept) {
    std::vector<float> scratch;
    std::vector<float>& samples = kept ? *kept : scratch;
    size_t frames = 0;
    while (frames < AudioClip::MAX_FRAMES) {
        if (!kept) scratch.clear();
        const size_t got = decoder.Decode(samples, std::min(CHUNK_FRAMES, AudioClip::MAX_FRAMES - frames));
        if (got == 0) break;
        frames += got;
    }
    return frames;
}

/// A file is worth keeping encoded when it promises its sound whole: frames claimed, its end there.
bool PromisesItsSound(const internal::SoundFormat& format) { return format.complete && format.frames > 0; }

bool Playable(const internal::SoundFormat& format) {
    return format.channels >= 1 && format.channels <= MAX_CHANNELS && format.rate >= 1 && format.rate <= MAX_RATE;
}

void ReportCutShort(const std::filesystem::path& file, size_t read, const internal::SoundFormat& format) {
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

}  // namespace

struct AudioClip::Encoded {
    std::filesystem::path file;
    std::string bytes;
    internal::SoundFormat format;
};

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frames_(channels > 0 ? samples_.size() / static_cast<size_t>(channels) : 0),
      counted_(true),
      channels_(channels),
      frequency_(frequency) {}

AudioClip::AudioClip(std::string name, std::unique_ptr<Encoded> encoded, int channels, int frequency)
    : name_(std::move(name)), encoded_(std::move(encoded)), channels_(channels), frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::KeptEncoded(const std::filesystem::path& file, std::string bytes,
                                                  const internal::SoundFormat& format) {
    return std::shared_ptr<AudioClip>(new AudioClip(file.stem().string(),
                                                    std::make_unique<Encoded>(Encoded{file, std::move(bytes), format}),
                                                    format.channels, format.rate));
}

AudioClip::~AudioClip() = default;

const std::vector<float>& AudioClip::samples() const {
    if (encoded_) Decode(true);
    return samples_;
}

size_t AudioClip::frameCount() const {
    if (!counted_) Decode(false);
    return frames_;
}

void AudioClip::Decode(bool keep) const {
    // The last decoding takes the bytes; a count leaves them for the samples asked for later.
    std::string bytes = keep ? std::move(encoded_->bytes) : encoded_->bytes;
    std::string why;
    const std::unique_ptr<internal::SoundDecoder> decoder = internal::OpenSoundDecoder(std::move(bytes), why);
    const size_t read = decoder ? ReadFrames(*decoder, keep ? &samples_ : nullptr) : 0;
    if (!counted_) {
        if (!decoder)
            Log::Error(fmt::format("The sound {} cannot be read: it {}", encoded_->file.string(), why));
        else if (read == 0)
            ReportNoSound(encoded_->file);
        else
            ReportCutShort(encoded_->file, read, encoded_->format);
    }
    frames_ = read;
    counted_ = true;
    if (keep) encoded_.reset();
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
    if (PromisesItsSound(format)) return KeptEncoded(file, std::move(bytes), format);
    std::vector<float> samples;
    const size_t read = ReadFrames(*decoder, &samples);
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
