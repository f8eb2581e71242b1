// LittleEndian: unsigned numbers as sound files store them, least significant byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::internal {

/// The `count` bytes (1 to 8) at `at`; the caller has checked that they lie inside `bytes`.
inline uint64_t ReadLittleEndian(std::string_view bytes, size_t at, size_t count) {
    uint64_t value = 0;
    for (size_t i = count; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace engine::internal
