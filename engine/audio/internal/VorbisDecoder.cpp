#include "engine/audio/internal/VorbisDecoder.h"

#include "engine/audio/internal/LittleEndian.h"
#include "engine/audio/internal/OggPages.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine::internal {
namespace {

/// floor() for the decoder, which casts every result to int at once: a damaged codebook makes it
/// take the floor of numbers far beyond an int, and the cast of those is undefined.
double FloorInIntRange(double value) {
    if (std::isnan(value)) return 0.0;
    return std::clamp(std::floor(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
}

}  // namespace
}  // namespace engine::internal

// Clips are decoded from memory only, so the decoder is built without its file and push APIs.
// Its heap blocks are the stream's own (VorbisMemory); the C library's headers come first, so
// that only the decoder's calls are renamed.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define malloc(bytes) engine::internal::VorbisAllocate(bytes)
#define free(block) engine::internal::VorbisRelease(block)
#define floor(value) engine::internal::FloorInIntRange(value)
#include <stb_vorbis.h>
#undef malloc
#undef free
#undef floor
// The decoder leaves its channel-mix names defined.
#undef L
#undef C
#undef R

namespace engine::internal {

namespace {

constexpr int COMMENT_PACKET = 1;
constexpr std::string_view COMMENT_HEADER("\x03vorbis", 7);

/// Whether the lengths in the comment header stay inside it. The decoder sizes its buffers by
/// them before it reads the text, and a count near 2^31 overflows its arithmetic.
bool CommentLengthsFit(std::string_view packet) {
    if (packet.substr(0, COMMENT_HEADER.size()) != COMMENT_HEADER) return true;  // the decoder refuses it itself
    size_t at = COMMENT_HEADER.size();
    const auto next = [&packet, &at](uint64_t& value) {
        if (packet.size() - at < 4) return false;
        value = ReadLittleEndian(packet, at, 4);
        at += 4;
        return true;
    };
    uint64_t vendor = 0, count = 0;
    if (!next(vendor) || vendor > packet.size() - at) return false;
    at += vendor;
    if (!next(count) || count > (packet.size() - at) / 4) return false;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t length = 0;
        if (!next(length) || length > packet.size() - at) return false;
        at += length;
    }
    return true;
}

std::string OpenFailure(int error) {
    switch (error) {
        case VORBIS_unexpected_eof: return "is cut short in its Vorbis headers";
        case VORBIS_outofmem: return "needs more memory to decode than a clip is given";
        case VORBIS_feature_not_supported: return "uses a Vorbis feature the decoder lacks (floor type 0)";
        case VORBIS_too_many_channels: return fmt::format("has more than {} channels", STB_VORBIS_MAX_CHANNELS);
        default: return fmt::format("holds no Vorbis stream that can be decoded (decoder error {})", error);
    }
}

constexpr int IDENTIFICATION_PACKET = 0;
constexpr std::string_view IDENTIFICATION_HEADER("\x01vorbis", 7);
constexpr size_t IDENTIFICATION_SIZE = 30;

}  // namespace

bool IsOggFile(std::string_view bytes) { return bytes.substr(0, 4) == "OggS"; }

std::optional<SoundFormat> ReadVorbisFormat(std::string_view bytes) {
    if (!IsOggFile(bytes) || bytes.size() > INT_MAX) return std::nullopt;
    const std::string identification = ReadOggPacket(bytes, IDENTIFICATION_PACKET);
    if (identification.size() < IDENTIFICATION_SIZE || identification.compare(0, 7, IDENTIFICATION_HEADER) != 0 ||
        ReadLittleEndian(identification, 7, 4) != 0 || !CommentLengthsFit(ReadOggPacket(bytes, COMMENT_PACKET)))
        return std::nullopt;
    SoundFormat format;
    format.channels = static_cast<int>(ReadLittleEndian(identification, 11, 1));
    format.rate = static_cast<int>(std::min<uint64_t>(ReadLittleEndian(identification, 12, 4), INT_MAX));
    const OggExtent extent = ReadOggExtent(bytes);
    format.frames = extent.frames;
    format.complete = extent.complete;
    return format;
}

std::unique_ptr<VorbisDecoder> VorbisDecoder::Open(std::string bytes, std::string& why) {
    if (bytes.size() > INT_MAX) {
        why = "is too large to decode";
        return nullptr;
    }
    if (!CommentLengthsFit(ReadOggPacket(bytes, COMMENT_PACKET))) {
        why = "has a Vorbis comment header whose lengths run past its end";
        return nullptr;
    }
    std::unique_ptr<VorbisDecoder> decoder(new VorbisDecoder(std::move(bytes)));
    const std::string& held = decoder->bytes_;
    const VorbisMemoryScope scope(decoder->memory_);
    int error = 0;
    decoder->stream_ = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(held.data()),
                                              static_cast<int>(held.size()), &error, nullptr);
    if (decoder->stream_ == nullptr) {
        why = OpenFailure(error);
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(decoder->stream_);
    const OggExtent extent = ReadOggExtent(held);
    decoder->format_.channels = info.channels;
    decoder->format_.rate = static_cast<int>(std::min<unsigned>(info.sample_rate, INT_MAX));
    decoder->format_.frames = extent.frames;
    decoder->format_.complete = extent.complete;
    return decoder;
}

VorbisDecoder::VorbisDecoder(std::string bytes) : bytes_(std::move(bytes)) {}

VorbisDecoder::~VorbisDecoder() {
    const VorbisMemoryScope scope(memory_);
    stb_vorbis_close(stream_);
}

size_t VorbisDecoder::Decode(std::vector<float>& samples, size_t frames) {
    const auto channels = static_cast<size_t>(format_.channels);
    if (channels == 0) return 0;
    const size_t start = samples.size();
    samples.resize(start + std::min<size_t>(frames, INT_MAX / channels) * channels);
    const VorbisMemoryScope scope(memory_);
    const int got = stb_vorbis_get_samples_float_interleaved(stream_, format_.channels, samples.data() + start,
                                                             static_cast<int>(samples.size() - start));
    samples.resize(start + static_cast<size_t>(std::max(got, 0)) * channels);
    return static_cast<size_t>(std::max(got, 0));
}

}  // namespace engine::internal
