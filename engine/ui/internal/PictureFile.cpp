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

#include <string>

namespace engine::ui_internal {

namespace {

// Larger pictures are refused before their pixels are allocated; the game's are 512 at most.
constexpr int MAX_SIDE = 8192;

}  // namespace

DecodedPicture DecodePictureFile(const std::filesystem::path& file) {
    DecodedPicture picture;
    std::string bytes, why;
    if (!ReadContentFile(file, bytes, why)) {
        picture.failure = "it " + why;
        return picture;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(data, size, &width, &height, &channels) &&
        (width > MAX_SIDE || height > MAX_SIDE)) {
        picture.failure = std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                          std::to_string(MAX_SIDE) + " a side";
        return picture;
    }
    unsigned char* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
    if (!pixels) {
        // The decoder gives no reason for some damaged files.
        const char* reason = stbi_failure_reason();
        picture.failure = reason ? reason : "damaged";
        return picture;
    }
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return picture;
}

}  // namespace engine::ui_internal
