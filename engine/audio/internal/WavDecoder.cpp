/*
 * Decodes WAV samples straight from the file's bytes. Open finds the format and data chunks,
 * checks the sample layout and sets next_ and end_ around the whole frames that are present; each
 * Decode then moves next_ towards end_, turning samples into floats. The header's claim is only
 * reported in format_, while the bytes really there bound the reading, so a cut file still plays
 * as far as it goes and is marked incomplete.
 */
#include "engine/audio/internal/WavDecoder.h"

#include "engine/audio/internal/LittleEndian.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace engine::internal {

namespace {

static_assert(std::numeric_limits<float>::is_iec559, "float samples are read as IEEE 754 bit patterns");

constexpr size_t RIFF_HEADER_BYTES = 12;
constexpr size_t CHUNK_HEADER_BYTES = 8;
constexpr size_t FORMAT_BYTES = 16;
constexpr size_t EXTENSIBLE_FORMAT_BYTES = 40;
// The GUID fills bytes 24 to 39 of the chunk, two of format code and fourteen of tail, hence the
// 40 bytes an extensible chunk must have.
constexpr size_t SUBFORMAT_OFFSET = 24;

constexpr uint16_t FORMAT_PCM = 0x0001;
constexpr uint16_t FORMAT_FLOAT = 0x0003;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
// The subformat GUID of an extensible header is the plain format code followed by these bytes.
constexpr std::string_view SUBFORMAT_GUID_TAIL("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);

// The cast loses nothing while `count` is at most 4, as it is for the header fields and sample
// widths read here.
uint32_t Little(std::string_view bytes, size_t at, size_t count) {
    return static_cast<uint32_t>(ReadLittleEndian(bytes, at, count));
}

struct Chunk {
    size_t body = 0;
    /// What the chunk header claims, and what of it lies inside the file.
    uint64_t claimedBytes = 0;
    size_t presentBytes = 0;
};

struct Chunks {
    std::optional<Chunk> format;
    std::optional<Chunk> data;
};

/// The first format and data chunks, in whichever order they come; other chunks are skipped.
Chunks FindChunks(std::string_view bytes) {
    Chunks found;
    // Kept in 64 bits, so that adding a claimed size near 2^32 cannot wrap where size_t is
    // narrower. A chunk at 12 that claims 5 bytes has its body at 20 and its successor at 20 + 5 +
    // 1 = 26.
    uint64_t at = RIFF_HEADER_BYTES;
    while (at + CHUNK_HEADER_BYTES <= bytes.size() && !(found.format && found.data)) {
        const size_t header = static_cast<size_t>(at);
        const std::string_view id = bytes.substr(header, 4);
        Chunk chunk;
        chunk.body = header + CHUNK_HEADER_BYTES;
        chunk.claimedBytes = Little(bytes, header + 4, 4);
        // A chunk that claims 1000 bytes with 300 left in the file has 300 present. The loop
        // condition keeps the body's start within the file, so the subtraction cannot wrap.
        chunk.presentBytes = static_cast<size_t>(std::min<uint64_t>(chunk.claimedBytes, bytes.size() - chunk.body));
        if (id == "fmt " && !found.format) found.format = chunk;
        if (id == "data" && !found.data) found.data = chunk;
        // Chunk bodies of odd size are followed by a pad byte.
        at = chunk.body + chunk.claimedBytes + (chunk.claimedBytes & 1);
    }
    return found;
}

struct SampleLayout {
    uint16_t code = 0;
    int channels = 0;
    uint32_t rate = 0;
    int bits = 0;
};

/// The sample format of a format chunk; an extensible one gives the format code of its subformat.
std::optional<SampleLayout> ReadLayout(std::string_view bytes, const Chunk& chunk, std::string& why) {
    // Unlike sample data, a format chunk is of no use in part, so it must be present in full.
    if (chunk.presentBytes < chunk.claimedBytes || chunk.presentBytes < FORMAT_BYTES) {
        why = "is cut short in its format chunk";
        return std::nullopt;
    }
    const std::string_view body = bytes.substr(chunk.body, chunk.presentBytes);
    SampleLayout layout{static_cast<uint16_t>(Little(body, 0, 2)), static_cast<int>(Little(body, 2, 2)),
                        Little(body, 4, 4), static_cast<int>(Little(body, 14, 2))};
    if (layout.code != FORMAT_EXTENSIBLE) return layout;
    if (body.size() < EXTENSIBLE_FORMAT_BYTES) {
        why = "is cut short in its extensible format chunk";
        return std::nullopt;
    }
    if (body.substr(SUBFORMAT_OFFSET + 2, SUBFORMAT_GUID_TAIL.size()) != SUBFORMAT_GUID_TAIL) {
        why = "has an extensible format chunk whose subformat is not PCM or float";
        return std::nullopt;
    }
    // From here on the layout looks like a plain one, and IsSupported judges the code the same way
    // for both.
    layout.code = static_cast<uint16_t>(Little(body, SUBFORMAT_OFFSET, 2));
    return layout;
}

// Every accepted width is a multiple of 8, so Open's division into bytes is exact.
bool IsSupported(const SampleLayout& layout) {
    if (layout.code == FORMAT_PCM) return layout.bits == 8 || layout.bits == 16 || layout.bits == 24 || layout.bits == 32;
    return layout.code == FORMAT_FLOAT && layout.bits == 32;
}

float FloatSample(uint32_t bits) {
    float value = 0.0f;
    // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0.
    std::memcpy(&value, &bits, sizeof value);
    // A broken file's infinities and NaNs would poison the mix.
    return std::isfinite(value) ? value : 0.0f;
}

/// An integer sample of `bytes` bytes, two's complement, scaled to -1..1.
float IntegerSample(uint32_t bits, int bytes) {
    // Moves the sample's sign bit to bit 31, so that one divisor serves every width. The 16-bit
    // 0x8000 becomes 0x80000000 and gives -1, and 0x4000 gives 0.5.
    const int shift = 32 - 8 * bytes;
    const auto value = static_cast<int32_t>(bits << shift);
    return static_cast<float>(static_cast<double>(value) / 2147483648.0);
}

}  // namespace

// The length is tested first because substr throws when it starts past the end.
bool IsWavFile(std::string_view bytes) {
    return bytes.size() >= RIFF_HEADER_BYTES && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
}

std::unique_ptr<WavDecoder> WavDecoder::Open(std::string bytes, std::string& why) {
    // Chunks hold offsets, not views, so they stay valid after the bytes are moved into the
    // decoder below.
    const Chunks chunks = FindChunks(bytes);
    if (!chunks.format) {
        why = "has no format chunk";
        return nullptr;
    }
    if (!chunks.data) {
        why = "has no data chunk";
        return nullptr;
    }
    const std::optional<SampleLayout> layout = ReadLayout(bytes, *chunks.format, why);
    if (!layout) return nullptr;
    if (!IsSupported(*layout)) {
        why = fmt::format("has samples of format {:#06x} with {} bits, not integer PCM of 8, 16, 24 or 32 bits or 32-bit float",
                          layout->code, layout->bits);
        return nullptr;
    }
    // WAV stores 8-bit samples unsigned, with silence at 128, and wider integers signed.
    const Encoding encoding = layout->code == FORMAT_FLOAT ? Encoding::Float
                              : layout->bits == 8          ? Encoding::UnsignedByte
                                                           : Encoding::SignedInteger;
    std::unique_ptr<WavDecoder> decoder(new WavDecoder(std::move(bytes), encoding, layout->bits / 8));
    // Stereo at 16 bits takes 2 * 2 = 4 bytes a frame. A header with no channels gives 0, which
    // leaves next_ equal to end_ and nothing to decode.
    const size_t frameBytes = static_cast<size_t>(layout->channels) * static_cast<size_t>(decoder->sampleBytes_);
    decoder->format_.channels = layout->channels;
    decoder->format_.rate = static_cast<int>(std::min<uint32_t>(layout->rate, INT_MAX));
    decoder->format_.frames = frameBytes > 0 ? chunks.data->claimedBytes / frameBytes : 0;
    decoder->format_.complete = chunks.data->presentBytes == chunks.data->claimedBytes;
    decoder->next_ = chunks.data->body;
    // Rounds down to whole frames, so a frame cut in the middle is never read: 10 bytes present at
    // 4 a frame end the sound after 8.
    decoder->end_ = chunks.data->body + (frameBytes > 0 ? chunks.data->presentBytes / frameBytes * frameBytes : 0);
    return decoder;
}

WavDecoder::WavDecoder(std::string bytes, Encoding encoding, int sampleBytes)
    : bytes_(std::move(bytes)), encoding_(encoding), sampleBytes_(sampleBytes) {}

size_t WavDecoder::Decode(std::vector<float>& samples, size_t frames) {
    const size_t frameBytes = static_cast<size_t>(format_.channels) * static_cast<size_t>(sampleBytes_);
    if (frameBytes == 0) return 0;
    // Counts samples, not frames: with 8 bytes left at 4 a stereo frame, a request for 100 frames
    // gives 2 frames, so 4 samples.
    const size_t count = std::min(frames, (end_ - next_) / frameBytes) * static_cast<size_t>(format_.channels);
    const auto width = static_cast<size_t>(sampleBytes_);
    for (size_t i = 0; i < count; ++i, next_ += width) {
        const uint32_t bits = Little(bytes_, next_, width);
        switch (encoding_) {
            // Maps 0 to -1, 128 to 0 and 255 to just under 1.
            case Encoding::UnsignedByte: samples.push_back((static_cast<float>(bits) - 128.0f) / 128.0f); break;
            case Encoding::SignedInteger: samples.push_back(IntegerSample(bits, sampleBytes_)); break;
            case Encoding::Float: samples.push_back(FloatSample(bits)); break;
        }
    }
    return count / static_cast<size_t>(format_.channels);
}

}  // namespace engine::internal
