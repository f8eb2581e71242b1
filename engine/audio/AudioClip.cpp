#include "engine/audio/AudioClip.h"

#include "engine/audio/internal/SoundDecoder.h"
#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int MAX_CHANNELS = 8;
constexpr int MAX_RATE = 384000;
constexpr size_t CHUNK_FRAMES = 4096;

/// Every frame the decoder gives, up to MAX_FRAMES. The frame count in the header of a cut or
/// damaged file can be anything, so the buffer grows with what is actually decoded.
std::vector<float> ReadFrames(internal::SoundDecoder& decoder) {
    std::vector<float> samples;
    for (size_t frames = 0; frames < AudioClip::MAX_FRAMES;) {
        const size_t got = decoder.Decode(samples, std::min(CHUNK_FRAMES, AudioClip::MAX_FRAMES - frames));
        if (got == 0) break;
        frames += got;
    }
    return samples;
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

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    std::string bytes, why;
    if (!ReadContentFile(file, bytes, why)) {
        Log::Error(fmt::format("The sound {} cannot be read: it {}", file.string(), why));
        return nullptr;
    }
    const std::unique_ptr<internal::SoundDecoder> decoder = internal::OpenSoundDecoder(std::move(bytes), why);
    if (!decoder) {
        Log::Error(fmt::format("The sound {} cannot be read: it {}", file.string(), why));
        return nullptr;
    }
    const internal::SoundFormat& format = decoder->format();
    if (format.channels < 1 || format.channels > MAX_CHANNELS || format.rate < 1 || format.rate > MAX_RATE) {
        Log::Error(fmt::format("The sound {} cannot be used: {} channels at {} Hz (1 to {} channels, up to {} Hz)",
                               file.string(), format.channels, format.rate, MAX_CHANNELS, MAX_RATE));
        return nullptr;
    }
    std::vector<float> samples = ReadFrames(*decoder);
    const size_t read = samples.size() / static_cast<size_t>(format.channels);
    if (read == 0) {
        Log::Error(fmt::format("The sound {} holds no sound that can be decoded", file.string()));
        return nullptr;
    }
    ReportCutShort(file, read, format);
    return std::make_shared<AudioClip>(file.stem().string(), std::move(samples), format.channels, format.rate);
}

std::shared_ptr<AudioClip> AssetLoader<AudioClip>::Load(const std::filesystem::path& file, Assets&) {
    return AudioClip::LoadFile(file);
}

}  // namespace engine
