// OggPages: rewrites the stream serial number of every page of an Ogg file. libsndfile draws
// the serial at random for each file it writes; fixing it makes the same samples give the same
// bytes, so regenerated music does not show up as a change.
#pragma once

#include <cstdint>
#include <vector>

namespace sounds::internal {

/// Sets every page's serial number and recomputes its checksum; false when the bytes are not
/// a well-formed sequence of Ogg pages (they are then left partly rewritten).
bool SetOggSerialNumber(std::vector<unsigned char>& bytes, uint32_t serial);

}  // namespace sounds::internal
