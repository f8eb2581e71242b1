// PictureSource: where the pixels of a picture (a UI sprite, a material's texture) come from.
// A picture file's header is read when the asset loads and its pixels only when something
// wants them, so that a run that draws nothing decodes nothing and a drawn picture keeps no
// copy once the GPU holds it: the file is decoded again should the GPU's copy be lost.
// Pixels made in code have no file to come back from and are held.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PictureSource {
public:
    /// `rgba` holds width x height pixels of four bytes (red, green, blue, alpha), rows from the
    /// top; other pixels make a white 1 x 1 picture, after an error line.
    PictureSource(int width, int height, std::vector<uint8_t> rgba);

    /// The picture file at `file`, checked as far as it can be without decoding; nothing with
    /// `failure` set when it cannot be used.
    static std::optional<PictureSource> OpenFile(const std::filesystem::path& file, std::string& failure);

    int width() const { return width_; }
    int height() const { return height_; }

    /// Four bytes per pixel, rows from the top: decoded on the first call and held from then on.
    /// White when the file no longer decodes to the picture its header promised (after an error line).
    const std::vector<uint8_t>& pixels() const;
    /// The pixels for one use without holding them: the held pixels, or the file decoded into
    /// `decoded`; nullptr after an error line when the file no longer decodes to its picture.
    const std::vector<uint8_t>* PixelsForOneUse(std::vector<uint8_t>& decoded) const;
    /// Whether decoded pixels are held in memory now.
    bool holdsPixels() const { return !rgba_.empty(); }

private:
    PictureSource(std::filesystem::path file, int width, int height);
    bool Decode(std::vector<uint8_t>& into) const;

    std::filesystem::path file_;  // empty for pixels made in code
    int width_;
    int height_;
    mutable std::vector<uint8_t> rgba_;
};

}  // namespace engine
