#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/ui/internal/PictureFile.h"

namespace engine {

Texture2D::Texture2D(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    if (width_ <= 0 || height_ <= 0 || rgba_.size() != size_t(width_) * height_ * 4) {
        Log::Error("A texture's pixels do not match its size; it is drawn white");
        width_ = height_ = 1;
        rgba_ = {255, 255, 255, 255};
    }
}

std::shared_ptr<Texture2D> AssetLoader<Texture2D>::Load(const std::filesystem::path& file, Assets&) {
    ui_internal::DecodedPicture picture = ui_internal::DecodePictureFile(file);
    if (!picture.failure.empty()) {
        Log::Error("Cannot read the picture " + file.string() + ": " + picture.failure);
        return nullptr;
    }
    return std::make_shared<Texture2D>(picture.width, picture.height, std::move(picture.rgba));
}

}  // namespace engine
