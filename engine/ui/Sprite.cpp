/*
 * Builds sprites from raw pixels or from a picture file; either way the result goes through the
 * constructor that takes a PictureSource.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

Sprite::Sprite(int width, int height, std::vector<uint8_t> rgba) : Sprite(PictureSource(width, height, std::move(rgba))) {}

// source_ is declared before textureRect_, so it is already filled when the rectangle takes its
// width and height.
Sprite::Sprite(PictureSource source)
    : source_(std::move(source)),
      textureRect_{0, 0, static_cast<float>(source_.width()), static_cast<float>(source_.height())} {}

std::shared_ptr<Sprite> AssetLoader<Sprite>::Load(const std::filesystem::path& file, Assets&) {
    std::string failure;
    std::optional<PictureSource> source = PictureSource::OpenFile(file, failure);
    if (!source) {
        Log::Error(fmt::format("{}: not a usable picture ({})", file.string(), failure));
        return nullptr;
    }
    return std::make_shared<Sprite>(std::move(*source));
}

}  // namespace engine
