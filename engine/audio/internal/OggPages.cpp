#include "engine/audio/internal/OggPages.h"

#include "engine/audio/internal/LittleEndian.h"

#include <algorithm>
#include <optional>

namespace engine::internal {

namespace {

constexpr size_t PAGE_HEADER_BYTES = 27;
constexpr size_t HEADER_TYPE_OFFSET = 5;
constexpr size_t GRANULE_OFFSET = 6;
constexpr size_t SEGMENT_COUNT_OFFSET = 26;
constexpr unsigned END_OF_STREAM = 0x04;
// The granule position of a page on which no packet ends.
constexpr uint64_t NO_GRANULE = ~uint64_t(0);
// A lacing value below this ends a packet.
constexpr unsigned FULL_SEGMENT = 255;

unsigned Byte(std::string_view bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }

struct Page {
    uint64_t granule = 0;
    bool endOfStream = false;
    /// The lacing values and the body, each cut to what the file holds.
    std::string_view lacing;
    std::string_view body;
    /// Whether the file holds the whole page.
    bool whole = false;
    size_t next = 0;
};

/// The page whose header starts at `at`, or nothing when no page header is there.
std::optional<Page> PageAt(std::string_view bytes, size_t at) {
    if (at > bytes.size() || bytes.size() - at < PAGE_HEADER_BYTES || bytes.substr(at, 4) != "OggS") return std::nullopt;
    Page page;
    page.granule = ReadLittleEndian(bytes, at + GRANULE_OFFSET, 8);
    page.endOfStream = (Byte(bytes, at + HEADER_TYPE_OFFSET) & END_OF_STREAM) != 0;
    page.lacing = bytes.substr(at + PAGE_HEADER_BYTES, Byte(bytes, at + SEGMENT_COUNT_OFFSET));
    size_t bodyBytes = 0;
    for (size_t i = 0; i < page.lacing.size(); ++i) bodyBytes += Byte(page.lacing, i);
    const size_t bodyAt = at + PAGE_HEADER_BYTES + page.lacing.size();
    page.body = bytes.substr(std::min(bodyAt, bytes.size()), bodyBytes);
    page.whole = page.lacing.size() == Byte(bytes, at + SEGMENT_COUNT_OFFSET) && page.body.size() == bodyBytes;
    page.next = bodyAt + bodyBytes;
    return page;
}

}  // namespace

OggExtent ReadOggExtent(std::string_view bytes) {
    OggExtent extent;
    for (std::optional<Page> page = PageAt(bytes, 0); page; page = PageAt(bytes, page->next)) {
        if (page->granule != NO_GRANULE) extent.frames = page->granule;
        if (!page->whole) break;
        if (page->endOfStream) {
            extent.complete = true;
            break;
        }
    }
    return extent;
}

std::string ReadOggPacket(std::string_view bytes, int index) {
    std::string packet;
    for (std::optional<Page> page = PageAt(bytes, 0); page; page = PageAt(bytes, page->next)) {
        size_t bodyAt = 0;
        for (size_t i = 0; i < page->lacing.size(); ++i) {
            const unsigned length = Byte(page->lacing, i);
            if (index == 0) packet += page->body.substr(std::min<size_t>(bodyAt, page->body.size()), length);
            bodyAt += length;
            if (length < FULL_SEGMENT && index-- == 0) return packet;
        }
        if (!page->whole) break;
    }
    return packet;
}

}  // namespace engine::internal
