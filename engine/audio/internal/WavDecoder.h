// WavDecoder: RIFF/WAVE files of integer PCM (8, 16, 24 or 32 bits) or 32-bit float samples,
// plain or WAVE_FORMAT_EXTENSIBLE. Every size in the header is checked against the bytes that are
// there: a header can claim anything, and only the whole frames present are decoded.
#pragma once

#include "engine/audio/internal/SoundDecoder.h"

#include <string_view>

namespace engine::internal {

/// Whether `bytes` begin as a RIFF/WAVE file.
bool IsWavFile(std::string_view bytes);

class WavDecoder final : public SoundDecoder {
public:
    /// nullptr with `why` set when `bytes` hold no WAV sound this decoder reads.
    static std::unique_ptr<WavDecoder> Open(std::string bytes, std::string& why);

    size_t Decode(std::vector<float>& samples, size_t frames) override;

private:
    enum class Encoding { UnsignedByte, SignedInteger, Float };

    WavDecoder(std::string bytes, Encoding encoding, int sampleBytes);

    std::string bytes_;
    Encoding encoding_;
    int sampleBytes_;
    /// The byte range of the whole frames still to decode.
    size_t next_ = 0;
    size_t end_ = 0;
};

}  // namespace engine::internal
