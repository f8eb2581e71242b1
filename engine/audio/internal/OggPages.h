// OggPages: what the page structure of an Ogg file says, read with every size checked against the
// bytes that are there, before a decoder trusts any of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::internal {

struct OggExtent {
    /// The granule position of the last page whose header is in the file: for Vorbis, the frames
    /// up to the end of that page.
    uint64_t frames = 0;
    /// Whether the pages run whole up to an end-of-stream page.
    bool complete = false;
};

OggExtent ReadOggExtent(std::string_view bytes);

/// Packet `index` (0 first) of the file, as much of it as the file holds.
std::string ReadOggPacket(std::string_view bytes, int index);

}  // namespace engine::internal
