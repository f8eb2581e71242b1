// Sprite: a picture for the UI, loaded from a PNG file of the content folder. Its size is known
// at load; its pixels are decoded when the renderer first makes the texture from them.
#pragma once

#include "engine/core/Assets.h"
#include "engine/ui/PictureSource.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace engine {

class Sprite : public Asset {
public:
    /// `rgba` holds width x height pixels of four bytes (red, green, blue, alpha), rows from the top.
    Sprite(int width, int height, std::vector<uint8_t> rgba);
    explicit Sprite(PictureSource source);

    /// Size of the texture, in pixels.
    int textureWidth() const { return source_.width(); }
    int textureHeight() const { return source_.height(); }
    /// The part of the texture that the sprite shows, in pixels from the texture's lower-left corner.
    const Rect& textureRect() const { return textureRect_; }
    /// The sprite's own size in pixels (the size of its texture rectangle).
    Vector2 size() const { return textureRect_.size(); }
    const PictureSource& source() const { return source_; }

private:
    PictureSource source_;
    Rect textureRect_;
};

template <>
struct AssetLoader<Sprite> {
    static std::shared_ptr<Sprite> Load(const std::filesystem::path& file, Assets& assets);
};

}  // namespace engine
