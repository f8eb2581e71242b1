// SoundDecoder: the samples of a sound file held in memory, decoded a piece at a time. The
// engine decodes every kind of file it plays with a decoder of its own, so that every target
// hears the same samples from the same file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::internal {

/// What a file's header says of its sound; the file may hold less than it claims.
struct SoundFormat {
    int channels = 0;
    /// Frames per second.
    int rate = 0;
    /// Frames the header claims.
    uint64_t frames = 0;
    /// False when the file ends before its own end marker, whatever `frames` says.
    bool complete = true;
};

class SoundDecoder {
public:
    virtual ~SoundDecoder() = default;

    const SoundFormat& format() const { return format_; }

    /// Appends up to `frames` frames to `samples`, interleaved, and returns how many it appended:
    /// 0 once the sound ends or its data breaks off.
    virtual size_t Decode(std::vector<float>& samples, size_t frames) = 0;

protected:
    SoundFormat format_;
};

/// A decoder for the WAV or Ogg Vorbis sound in `bytes`, told apart by their first bytes; nullptr
/// with `why` set (a reason that follows "it": "is cut short ...") when none can read them.
std::unique_ptr<SoundDecoder> OpenSoundDecoder(std::string bytes, std::string& why);

}  // namespace engine::internal
