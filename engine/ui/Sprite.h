// Sprite: a picture for the UI, loaded from a PNG file of the content folder. It keeps its pixels
// for the renderer, which makes the texture from them.
#pragma once

#include "engine/core/Assets.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace engine {

class Sprite : public Asset {
public:
    /// `rgba` holds width x height pixels of four bytes (red, green, blue, alpha), rows from the top.
    Sprite(int width, int height, std::vector<uint8_t> rgba);

    /// Size of the texture, in pixels.
    int textureWidth() const { return width_; }
    int textureHeight() const { return height_; }
    /// The part of the texture that the sprite shows, in pixels from the texture's lower-left corner.
    const Rect& textureRect() const { return textureRect_; }
    /// The sprite's own size in pixels (the size of its texture rectangle).
    Vector2 size() const { return textureRect_.size(); }
    /// Four bytes per pixel, rows from the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

private:
    int width_;
    int height_;
    Rect textureRect_;
    std::vector<uint8_t> pixels_;
};

template <>
struct AssetLoader<Sprite> {
    static std::shared_ptr<Sprite> Load(const std::filesystem::path& file, Assets& assets);
};

}  // namespace engine
