// Texture2D: a picture for materials ("_MainTex"), RGBA 8 bits a channel, rows top-down as
// picture files store them. Loaded from PNG/JPEG files of the content folder or made in code;
// the renderer uploads it on first use.
#pragma once

#include "engine/core/Assets.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture2D : public Asset {
public:
    /// `rgba` holds width * height * 4 bytes.
    Texture2D(int width, int height, std::vector<uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return rgba_; }

private:
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
};

template <>
struct AssetLoader<Texture2D> {
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& file, Assets& assets);
};

}  // namespace engine
