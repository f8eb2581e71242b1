// Texture2D: a picture for materials ("_MainTex"), RGBA 8 bits a channel, rows top-down as
// picture files store them. Loaded from PNG/JPEG files of the content folder (decoded when the
// renderer first uploads it) or made in code.
#pragma once

#include "engine/core/Assets.h"
#include "engine/ui/PictureSource.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture2D : public Asset {
public:
    /// `rgba` holds width * height * 4 bytes.
    Texture2D(int width, int height, std::vector<uint8_t> rgba);
    explicit Texture2D(PictureSource source) : source_(std::move(source)) {}

    int width() const { return source_.width(); }
    int height() const { return source_.height(); }
    const PictureSource& source() const { return source_; }

private:
    PictureSource source_;
};

template <>
struct AssetLoader<Texture2D> {
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& file, Assets& assets);
};

}  // namespace engine
