/*
 * Supplies a picture's pixels either from memory or by decoding its file on demand. An empty rgba_
 * means that nothing is decoded yet; pixels() fills it for good, while PixelsForOneUse leaves it
 * as it is.
 */
#include "engine/ui/PictureSource.h"

#include "engine/core/Log.h"
#include "engine/ui/internal/PictureFile.h"

namespace engine {

PictureSource::PictureSource(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    // The signs are checked before the casts, and the product is taken in size_t so that large
    // sizes do not overflow int. A 2 x 2 picture needs 16 bytes.
    if (width_ <= 0 || height_ <= 0 || rgba_.size() != size_t(width_) * size_t(height_) * 4) {
        Log::Error("A picture's pixels do not match its size; it is drawn white");
        width_ = height_ = 1;
        rgba_ = {255, 255, 255, 255};
    }
}

PictureSource::PictureSource(std::filesystem::path file, int width, int height)
    : file_(std::move(file)), width_(width), height_(height) {}

std::optional<PictureSource> PictureSource::OpenFile(const std::filesystem::path& file, std::string& failure) {
    const internal::DecodedPicture header = internal::ReadPictureHeader(file);
    failure = header.failure;
    if (!failure.empty()) return std::nullopt;
    return PictureSource(file, header.width, header.height);
}

// Callers rely on width_ and height_ from the header, so a file that has changed size since counts
// as a failure. `into` is written on success only.
bool PictureSource::Decode(std::vector<uint8_t>& into) const {
    internal::DecodedPicture picture = internal::DecodePictureFile(file_);
    if (picture.failure.empty() && (picture.width != width_ || picture.height != height_))
        picture.failure = fmt::format("it is {} x {} pixels now, {} x {} when it was loaded", picture.width,
                                      picture.height, width_, height_);
    if (!picture.failure.empty()) {
        Log::Error(fmt::format("{}: the picture cannot be decoded ({}); it is drawn white", file_.string(),
                               picture.failure));
        return false;
    }
    into = std::move(picture.rgba);
    return true;
}

const std::vector<uint8_t>& PictureSource::pixels() const {
    if (rgba_.empty() && !Decode(rgba_)) rgba_.assign(size_t(width_) * size_t(height_) * 4, 255);
    return rgba_;
}

const std::vector<uint8_t>* PictureSource::PixelsForOneUse(std::vector<uint8_t>& decoded) const {
    if (!rgba_.empty()) return &rgba_;
    return Decode(decoded) ? &decoded : nullptr;
}

}  // namespace engine
