/*
 * Makes textures from pixels in memory or from a picture file. A file that PictureSource cannot
 * open costs one error line and yields nullptr, so callers must expect a null texture.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"

namespace engine {

Texture2D::Texture2D(int width, int height, std::vector<uint8_t> rgba) : source_(width, height, std::move(rgba)) {}

std::shared_ptr<Texture2D> AssetLoader<Texture2D>::Load(const std::filesystem::path& file, Assets&) {
    std::string failure;
    std::optional<PictureSource> source = PictureSource::OpenFile(file, failure);
    if (!source) {
        Log::Error("Cannot read the picture " + file.string() + ": " + failure);
        return nullptr;
    }
    return std::make_shared<Texture2D>(std::move(*source));
}

}  // namespace engine
