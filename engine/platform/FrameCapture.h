// FrameCapture: reading what was drawn back from the GPU, and writing it as a PNG picture.
#pragma once

#include "engine/platform/Letterbox.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::platform {

/// RGBA pixels, 8 bits a channel, rows from the TOP of the picture down.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    /// The pixel at column x, row y counted from the top; {r, g, b, a} in 0..255.
    const uint8_t* At(int x, int y) const { return rgba.data() + (size_t(y) * width + x) * 4; }
};

/// Reads a rectangle (origin bottom left) of the framebuffer bound for reading in the current
/// GL context; the result is top-down, as pictures are stored.
PixelImage ReadFramebufferPixels(const PixelRect& rect);

/// Writes the picture as a PNG file, making its folder when needed; false after an error line.
bool WritePng(const PixelImage& image, const std::filesystem::path& file);

}  // namespace engine::platform
