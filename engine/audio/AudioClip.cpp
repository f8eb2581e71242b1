#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <sndfile.h>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.string().c_str(), SFM_READ, &info);
    if (!handle) {
        Log::Error(fmt::format("The sound {} cannot be read: {}", file.string(), sf_strerror(nullptr)));
        return nullptr;
    }
    std::vector<float> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_float(handle, samples.data(), info.frames);
    sf_close(handle);
    if (read < info.frames) {
        Log::Error(fmt::format("The sound {} is cut short: {} of {} frames read", file.string(), read, info.frames));
        return nullptr;
    }
    return std::make_shared<AudioClip>(file.stem().string(), std::move(samples), info.channels, info.samplerate);
}

std::shared_ptr<AudioClip> AssetLoader<AudioClip>::Load(const std::filesystem::path& file, Assets&) {
    return AudioClip::LoadFile(file);
}

}  // namespace engine
