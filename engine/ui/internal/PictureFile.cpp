#include "engine/ui/internal/PictureFile.h"

#include "engine/core/ContentFile.h"

// The decoder's functions stay private to this file, so that other parts of the program may
// carry their own copy of stb_image.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstdint>
#include <string>

namespace engine::internal {

namespace {

// Larger pictures are refused before their pixels are allocated; the game's are 512 at most.
constexpr int MAX_SIDE = 8192;

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

/// For a PNG file, whether its chunks run to the end chunk inside the file: the decoder makes a
/// picture of whatever it finds in a cut file.
std::string PngCutProblem(const std::string& bytes) {
    if (bytes.size() < 8 || !std::equal(PNG_SIGNATURE, PNG_SIGNATURE + 8, bytes.begin(),
                                        [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }))
        return {};
    const auto byte = [&bytes](size_t at) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])); };
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint64_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        if (bytes.compare(at + 4, 4, "IEND") == 0) return {};
        at += 12 + length;
    }
    return "cut short before its end chunk";
}

std::string FailureReason() {
    // The decoder gives no reason for some damaged files.
    const char* reason = stbi_failure_reason();
    return reason ? reason : "damaged";
}

/// The file's bytes and the size its header gives, or the failure of the checks that need no decoding.
DecodedPicture ReadChecked(const std::filesystem::path& file, std::string& bytes) {
    DecodedPicture picture;
    std::string why;
    if (!ReadContentFile(file, bytes, why)) {
        picture.failure = "it " + why;
        return picture;
    }
    if (picture.failure = PngCutProblem(bytes); !picture.failure.empty()) return picture;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &picture.width, &picture.height, &channels)) {
        picture.failure = FailureReason();
    } else if (picture.width > MAX_SIDE || picture.height > MAX_SIDE) {
        picture.failure = std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                          " pixels, more than " + std::to_string(MAX_SIDE) + " a side";
    }
    return picture;
}

}  // namespace

DecodedPicture ReadPictureHeader(const std::filesystem::path& file) {
    std::string bytes;
    return ReadChecked(file, bytes);
}

DecodedPicture DecodePictureFile(const std::filesystem::path& file) {
    std::string bytes;
    DecodedPicture picture = ReadChecked(file, bytes);
    if (!picture.failure.empty()) return picture;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                  static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        picture.failure = FailureReason();
        return picture;
    }
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return picture;
}

}  // namespace engine::internal
