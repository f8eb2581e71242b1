/*
 * Reads a framebuffer rectangle into a top-down RGBA image and writes such an image as a PNG. The
 * two halves meet only in PixelImage, whose rows are packed without padding; reading needs a
 * current GL context, writing does not.
 */
#include "engine/platform/FrameCapture.h"

#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"

#include <GLES3/gl3.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>
#include <string_view>

namespace engine::platform {

PixelImage ReadFramebufferPixels(const PixelRect& rect) {
    PixelImage image;
    // An empty rectangle returns an empty image without touching GL, and WritePng then refuses
    // that image.
    if (rect.width <= 0 || rect.height <= 0) return image;
    image.width = rect.width;
    image.height = rect.height;
    image.rgba.resize(size_t(rect.width) * rect.height * 4);
    // Rows must lie exactly width * 4 bytes apart for the buffer size and the flip below. A larger
    // alignment set elsewhere, such as 8, would pad rows of odd width. The setting stays changed
    // afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows run bottom-up; pictures are stored top-down.
    const size_t stride = size_t(rect.width) * 4;
    std::vector<uint8_t> row(stride);
    // Swaps rows from the outside in. With a height of 3, row 0 trades places with row 2 and the
    // middle row stays, so odd heights need no special case.
    for (int y = 0; y < rect.height / 2; ++y) {
        uint8_t* a = image.rgba.data() + size_t(y) * stride;
        uint8_t* b = image.rgba.data() + size_t(rect.height - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    return image;
}

namespace {

// Encoder callback: context is the byte vector given to stb, and appending keeps the output whole
// however many chunks it comes in.
void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

// Only the dimensions are checked here, so rgba must hold width * height * 4 bytes.
bool WritePng(const PixelImage& image, const std::filesystem::path& file) {
    if (image.empty()) {
        Log::Error("Nothing to write into " + file.string() + ": the picture is empty");
        return false;
    }
    std::error_code ec;
    // Passing ec keeps a failure to make the folder from throwing.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The picture is encoded in memory first: stb's own file writing does not check its writes,
    // so a full disk would pass for a written picture.
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("Cannot encode the picture " + file.string());
        return false;
    }
    OutputFile out(file);
    out.Write(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    // Success is judged after closing, not after Write.
    if (!out.Close()) {
        Log::Error("Cannot write the picture " + file.string() + ": " + out.failure());
        return false;
    }
    return true;
}

}  // namespace engine::platform
