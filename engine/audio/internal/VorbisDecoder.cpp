#include "engine/audio/internal/VorbisDecoder.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

// Clips are decoded from memory only, so the decoder is built without its file and push APIs.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
// The decoder leaves its channel-mix names defined.
#undef L
#undef C
#undef R

namespace engine::audio_internal {

namespace {

constexpr size_t PAGE_HEADER_BYTES = 27;
constexpr size_t HEADER_TYPE_OFFSET = 5;
constexpr size_t GRANULE_OFFSET = 6;
constexpr size_t SEGMENT_COUNT_OFFSET = 26;
constexpr unsigned char END_OF_STREAM = 0x04;
// The granule position of a page on which no packet ends.
constexpr uint64_t NO_GRANULE = ~uint64_t(0);

unsigned Byte(std::string_view bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }

uint64_t Little64(std::string_view bytes, size_t at) {
    uint64_t value = 0;
    for (size_t i = 8; i-- > 0;) value = value << 8 | Byte(bytes, at + i);
    return value;
}

/// What the page headers say: the frames up to the last page whose header is there, and whether
/// the pages run whole up to the end-of-stream page.
SoundFormat PageExtent(std::string_view bytes) {
    SoundFormat extent;
    extent.complete = false;
    for (size_t at = 0; bytes.size() - at >= PAGE_HEADER_BYTES && bytes.substr(at, 4) == "OggS";) {
        if (const uint64_t granule = Little64(bytes, at + GRANULE_OFFSET); granule != NO_GRANULE) extent.frames = granule;
        const size_t segments = Byte(bytes, at + SEGMENT_COUNT_OFFSET);
        if (bytes.size() - at < PAGE_HEADER_BYTES + segments) break;
        size_t pageBytes = PAGE_HEADER_BYTES + segments;
        for (size_t i = 0; i < segments; ++i) pageBytes += Byte(bytes, at + PAGE_HEADER_BYTES + i);
        if (bytes.size() - at < pageBytes) break;
        if (Byte(bytes, at + HEADER_TYPE_OFFSET) & END_OF_STREAM) {
            extent.complete = true;
            break;
        }
        at += pageBytes;
    }
    return extent;
}

std::string OpenFailure(int error) {
    switch (error) {
        case VORBIS_unexpected_eof: return "is cut short in its Vorbis headers";
        case VORBIS_outofmem: return "needs more memory than there is to decode";
        case VORBIS_feature_not_supported: return "uses a Vorbis feature the decoder lacks (floor type 0)";
        case VORBIS_too_many_channels: return fmt::format("has more than {} channels", STB_VORBIS_MAX_CHANNELS);
        default: return fmt::format("holds no Vorbis stream that can be decoded (decoder error {})", error);
    }
}

}  // namespace

bool IsOggFile(std::string_view bytes) { return bytes.substr(0, 4) == "OggS"; }

std::unique_ptr<VorbisDecoder> VorbisDecoder::Open(std::string bytes, std::string& why) {
    if (bytes.size() > INT_MAX) {
        why = "is too large to decode";
        return nullptr;
    }
    std::unique_ptr<VorbisDecoder> decoder(new VorbisDecoder(std::move(bytes)));
    const std::string& held = decoder->bytes_;
    int error = 0;
    decoder->stream_ = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(held.data()),
                                              static_cast<int>(held.size()), &error, nullptr);
    if (decoder->stream_ == nullptr) {
        why = OpenFailure(error);
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(decoder->stream_);
    decoder->format_ = PageExtent(held);
    decoder->format_.channels = info.channels;
    decoder->format_.rate = static_cast<int>(std::min<unsigned>(info.sample_rate, INT_MAX));
    return decoder;
}

VorbisDecoder::VorbisDecoder(std::string bytes) : bytes_(std::move(bytes)) {}

VorbisDecoder::~VorbisDecoder() { stb_vorbis_close(stream_); }

size_t VorbisDecoder::Decode(std::vector<float>& samples, size_t frames) {
    const auto channels = static_cast<size_t>(format_.channels);
    if (channels == 0) return 0;
    const size_t start = samples.size();
    samples.resize(start + std::min<size_t>(frames, INT_MAX / channels) * channels);
    const int got = stb_vorbis_get_samples_float_interleaved(stream_, format_.channels, samples.data() + start,
                                                             static_cast<int>(samples.size() - start));
    samples.resize(start + static_cast<size_t>(std::max(got, 0)) * channels);
    return static_cast<size_t>(std::max(got, 0));
}

}  // namespace engine::audio_internal
