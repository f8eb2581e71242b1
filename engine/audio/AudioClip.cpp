#include "engine/audio/AudioClip.h"

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"

#include <sndfile.h>

#include <memory>

namespace engine {

namespace {

// Ten minutes of 48 kHz: a longer clip is cut there rather than filling memory.
constexpr sf_count_t MAX_FRAMES = sf_count_t(48000) * 60 * 10;
constexpr int MAX_CHANNELS = 8;
constexpr int MAX_RATE = 384000;
constexpr sf_count_t CHUNK_FRAMES = 4096;

using SoundFile = std::unique_ptr<SNDFILE, int (*)(SNDFILE*)>;

/// Every frame the decoder gives, up to MAX_FRAMES. The frame count in the header of a cut or
/// damaged file can be anything, so the buffer grows with what is actually decoded.
std::vector<float> ReadFrames(SNDFILE* handle, int channels) {
    std::vector<float> samples;
    std::vector<float> chunk(static_cast<size_t>(CHUNK_FRAMES * channels));
    for (sf_count_t frames = 0; frames < MAX_FRAMES;) {
        const sf_count_t got = sf_readf_float(handle, chunk.data(), CHUNK_FRAMES);
        if (got <= 0) break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<long>(got * channels));
        frames += got;
    }
    return samples;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    if (const std::string problem = ContentFileProblem(file); !problem.empty()) {
        Log::Error(fmt::format("The sound {} cannot be read: it {}", file.string(), problem));
        return nullptr;
    }
    SF_INFO info{};
    const SoundFile handle(sf_open(file.string().c_str(), SFM_READ, &info), &sf_close);
    if (!handle) {
        Log::Error(fmt::format("The sound {} cannot be read: {}", file.string(), sf_strerror(nullptr)));
        return nullptr;
    }
    if (info.channels < 1 || info.channels > MAX_CHANNELS || info.samplerate < 1 || info.samplerate > MAX_RATE) {
        Log::Error(fmt::format("The sound {} cannot be used: {} channels at {} Hz (1 to {} channels, up to {} Hz)",
                               file.string(), info.channels, info.samplerate, MAX_CHANNELS, MAX_RATE));
        return nullptr;
    }
    std::vector<float> samples = ReadFrames(handle.get(), info.channels);
    const sf_count_t read = static_cast<sf_count_t>(samples.size()) / info.channels;
    if (read == 0) {
        Log::Error(fmt::format("The sound {} holds no sound that can be decoded", file.string()));
        return nullptr;
    }
    if (read < info.frames && read < MAX_FRAMES)
        Log::Error(fmt::format("The sound {} is cut short: {} of {} frames read; the clip ends there", file.string(),
                               read, info.frames));
    return std::make_shared<AudioClip>(file.stem().string(), std::move(samples), info.channels, info.samplerate);
}

std::shared_ptr<AudioClip> AssetLoader<AudioClip>::Load(const std::filesystem::path& file, Assets&) {
    return AudioClip::LoadFile(file);
}

}  // namespace engine
