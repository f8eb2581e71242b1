// AudioClip: a sound held in memory as PCM samples, loaded from a WAV or Ogg Vorbis file of the
// content folder by the engine's own decoders, or made from samples by a tool or a test.
//
// A file whose header claims frames and whose end is present keeps its bytes and is decoded when
// first heard: most clips of a scene are not played at once, and a run without sound output needs
// only their lengths, which are counted without keeping the samples, and only as far as the clip
// has played. A break found in the middle of such a file is reported then, and the clip ends
// there as it would have at its load.
#pragma once

#include "engine/core/Assets.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace internal {
struct SoundFormat;
}

class AudioClip : public Asset {
public:
    /// Ten minutes of 48 kHz: a longer file is cut there rather than filling memory.
    static constexpr size_t MAX_FRAMES = size_t(48000) * 60 * 10;

    /// `samples` are interleaved frames of `channels` values in -1..1; `frequency` in frames per second.
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

    /// Reads a WAV or Ogg Vorbis file (told apart by its first bytes, not its name); nullptr after
    /// an error line when it cannot be read. A file cut short gives the frames it holds and a line.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);

    /// The file's name without its extension, or the name given at creation.
    const std::string& name() const { return name_; }
    ~AudioClip() override;
    const std::vector<float>& samples() const;
    int channels() const { return channels_; }
    /// Frames per second.
    int frequency() const { return frequency_; }
    /// Frames: one sample per channel each.
    size_t frameCount() const;
    /// Seconds at pitch 1.
    double length() const { return SecondsOf(frameCount()); }
    /// `seconds < length()`, counting a kept file's frames only as far as it must: a clip playing
    /// asks at every frame, and a file is counted by decoding it.
    bool LastsBeyond(double seconds) const;

private:
    struct Encoded;
    AudioClip(std::string name, std::unique_ptr<Encoded> encoded, int channels, int frequency);
    static std::shared_ptr<AudioClip> KeptEncoded(const std::filesystem::path& file, std::string bytes,
                                                  const internal::SoundFormat& format);
    struct Count;
    double SecondsOf(size_t frames) const { return frequency_ > 0 ? static_cast<double>(frames) / frequency_ : 0.0; }
    /// Decodes the kept file and keeps its samples.
    void Decode() const;
    /// Counts the next piece of the kept file's frames; at its end the count is the frame count.
    void CountFurther() const;

    std::string name_;
    mutable std::vector<float> samples_;
    mutable size_t frames_ = 0;
    mutable std::unique_ptr<Encoded> encoded_;  // until the samples are decoded
    mutable bool counted_ = false;  // `frames_` holds the count of the kept file
    mutable std::unique_ptr<Count> count_;  // while the count is under way
    int channels_;
    int frequency_;
};

template <>
struct AssetLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, Assets& assets);
};

}  // namespace engine
