// ContentWriter: writes the generated files into a content folder and keeps the list of what it
// wrote, so that a run can report it and a check can compare a fresh run with the committed files.
#pragma once

#include "app/scenegen/JsonValues.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace scenegen {

class ContentWriter {
public:
    explicit ContentWriter(std::filesystem::path contentDir) : root_(std::move(contentDir)) {}

    /// `path` is relative to the content folder ("scenes/main.json"); folders are made as needed.
    /// Each returns false after recording the problem in errors(); a scene or template file whose
    /// objects share an id is not written.
    bool WriteJson(const std::string& path, const Json& data);
    /// RGBA pixels, rows from the top.
    bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
    bool CopyFile(const std::filesystem::path& source, const std::string& path);

    const std::filesystem::path& root() const { return root_; }
    /// The paths written, relative to the content folder, in writing order.
    const std::vector<std::string>& written() const { return written_; }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    bool WriteBytes(const std::string& path, const std::string& bytes);
    std::filesystem::path root_;
    std::vector<std::string> written_;
    std::vector<std::string> errors_;
};

}  // namespace scenegen
