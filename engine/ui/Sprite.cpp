#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"
#include "engine/ui/internal/PictureFile.h"

namespace engine {

Sprite::Sprite(int width, int height, std::vector<uint8_t> rgba)
    : width_(width),
      height_(height),
      textureRect_{0, 0, static_cast<float>(width), static_cast<float>(height)},
      pixels_(std::move(rgba)) {}

std::shared_ptr<Sprite> AssetLoader<Sprite>::Load(const std::filesystem::path& file, Assets&) {
    ui_internal::DecodedPicture picture = ui_internal::DecodePictureFile(file);
    if (!picture.failure.empty()) {
        Log::Error(fmt::format("{}: not a usable picture ({})", file.string(), picture.failure));
        return nullptr;
    }
    return std::make_shared<Sprite>(picture.width, picture.height, std::move(picture.rgba));
}

}  // namespace engine
