/*
 * Walks the buffer from page to page, patching serial and checksum in place. Each page's length
 * comes from its own header and segment table, and is checked against the bytes left before the
 * page is changed. A bad page stops the walk.
 */
#include "app/sounds/internal/OggPages.h"

#include <array>
#include <cstring>

namespace sounds::internal {

namespace {

constexpr size_t HEADER_SIZE = 27;
constexpr size_t SERIAL_OFFSET = 14;
constexpr size_t CHECKSUM_OFFSET = 22;
constexpr size_t SEGMENT_COUNT_OFFSET = 26;

// The Ogg page checksum: CRC-32 with polynomial 0x04C11DB7, no reflection, initial value 0.
const std::array<uint32_t, 256>& ChecksumTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            // The byte enters at the top because bits leave from the left: for i = 1, seven shifts
            // reach 0x80000000 and the eighth leaves 0x04C11DB7.
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) {
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            }
            t[i] = r;
        }
        return t;
    }();
    return table;
}

uint32_t Checksum(const unsigned char* data, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc = (crc << 8) ^ ChecksumTable()[((crc >> 24) ^ data[i]) & 0xFF];
    }
    return crc;
}

void PutLittleEndian(unsigned char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

}  // namespace

bool SetOggSerialNumber(std::vector<unsigned char>& bytes, uint32_t serial) {
    size_t page = 0;
    while (page < bytes.size()) {
        if (bytes.size() - page < HEADER_SIZE || std::memcmp(&bytes[page], "OggS", 4) != 0) {
            return false;
        }
        const size_t segments = bytes[page + SEGMENT_COUNT_OFFSET];
        if (bytes.size() - page < HEADER_SIZE + segments) {
            return false;
        }
        size_t pageSize = HEADER_SIZE + segments;
        for (size_t i = 0; i < segments; ++i) {
            // Each table byte adds 0 to 255 body bytes: entries 255 and 10 give 27 + 2 + 265 =
            // 294.
            pageSize += bytes[page + HEADER_SIZE + i];
        }
        if (bytes.size() - page < pageSize) {
            return false;
        }
        PutLittleEndian(&bytes[page + SERIAL_OFFSET], serial);
        // The checksum covers its own field as zero, so clear it after setting the serial and
        // before summing.
        PutLittleEndian(&bytes[page + CHECKSUM_OFFSET], 0);
        PutLittleEndian(&bytes[page + CHECKSUM_OFFSET], Checksum(&bytes[page], pageSize));
        page += pageSize;
    }
    // An empty buffer never enters the loop and counts as failure.
    return !bytes.empty();
}

}  // namespace sounds::internal
