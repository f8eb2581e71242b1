// Decoding of picture files (PNG, JPEG) into RGBA pixels, behind stb_image.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::internal {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
    /// Empty when the file was decoded; otherwise why it could not be.
    std::string failure;
};

/// The picture's size from its header, after every check that needs no decoding (a readable
/// file, whole chunks, a bounded size); `rgba` stays empty.
DecodedPicture ReadPictureHeader(const std::filesystem::path& file);
DecodedPicture DecodePictureFile(const std::filesystem::path& file);

}  // namespace engine::internal
