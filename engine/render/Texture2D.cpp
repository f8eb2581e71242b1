#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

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
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("Cannot read the picture " + file.string() + ": " + stbi_failure_reason());
        return nullptr;
    }
    std::vector<uint8_t> rgba(data, data + size_t(w) * h * 4);
    stbi_image_free(data);
    return std::make_shared<Texture2D>(w, h, std::move(rgba));
}

}  // namespace engine
