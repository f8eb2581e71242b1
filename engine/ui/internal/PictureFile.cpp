#include "engine/ui/internal/PictureFile.h"

// The decoder's functions stay private to this file, so that other parts of the program may
// carry their own copy of stb_image.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <fstream>
#include <iterator>

namespace engine::ui_internal {

DecodedPicture DecodePictureFile(const std::filesystem::path& file) {
    DecodedPicture picture;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        picture.failure = "cannot be read";
        return picture;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int channels = 0;
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &picture.width,
                                                  &picture.height, &channels, 4);
    if (!pixels) {
        picture.failure = stbi_failure_reason();
        return picture;
    }
    picture.rgba.assign(pixels, pixels + static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
    stbi_image_free(pixels);
    return picture;
}

}  // namespace engine::ui_internal
