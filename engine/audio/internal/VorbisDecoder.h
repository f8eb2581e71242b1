// VorbisDecoder: Ogg Vorbis files through stb_vorbis, decoded from memory. The Ogg pages are
// walked first, because the decoder itself cannot tell a stream that ended from a file that was
// cut: the last page's granule position gives the frames the file claims, and a stream without
// its end-of-stream page is reported as cut short.
#pragma once

#include "engine/audio/internal/SoundDecoder.h"
#include "engine/audio/internal/VorbisMemory.h"

#include <optional>
#include <string_view>

struct stb_vorbis;

namespace engine::internal {

/// Whether `bytes` begin with an Ogg page.
bool IsOggFile(std::string_view bytes);

/// What the identification header and the pages of the Ogg Vorbis file in `bytes` say, read
/// without setting up a decoder (its codebooks are most of the cost of opening one); nothing when
/// they do not read cleanly, and then only opening a decoder tells why.
std::optional<SoundFormat> ReadVorbisFormat(std::string_view bytes);

class VorbisDecoder final : public SoundDecoder {
public:
    /// nullptr with `why` set when `bytes` hold no Vorbis stream the decoder reads.
    static std::unique_ptr<VorbisDecoder> Open(std::string bytes, std::string& why);
    ~VorbisDecoder() override;
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    size_t Decode(std::vector<float>& samples, size_t frames) override;

private:
    explicit VorbisDecoder(std::string bytes);

    /// The decoder reads these bytes in place, so they stay with it.
    std::string bytes_;
    /// Declared before the stream, so that it outlives it.
    VorbisMemory memory_;
    stb_vorbis* stream_ = nullptr;
};

}  // namespace engine::internal
