#include "engine/core/ContentFile.h"

#include <cstdio>
#include <memory>

namespace engine {

// The folder is defined for this file alone, so that every other object of the build is the same
// in any checkout of the sources.
std::filesystem::path BuiltInContentDir() { return BROCHETTE_CONTENT_DIR; }

std::string ContentFileProblem(const std::filesystem::path& file) {
    if (file.empty()) return "is an empty path";
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return "does not exist";
    if (ec) return "cannot be read (" + ec.message() + ")";
    if (status.type() != std::filesystem::file_type::regular) return "is not a regular file";
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return "cannot be read (" + ec.message() + ")";
    if (size > MAX_CONTENT_FILE_BYTES)
        return "is larger than " + std::to_string(MAX_CONTENT_FILE_BYTES >> 20) + " MB";
    return {};
}

bool ReadContentFile(const std::filesystem::path& file, std::string& bytes, std::string& why) {
    why = ContentFileProblem(file);
    if (!why.empty()) return false;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) {
        why = "cannot be read";
        return false;
    }
    bytes.clear();
    char chunk[1 << 16];
    // Read up to the limit, not to the size seen above: the file may grow meanwhile.
    while (bytes.size() <= MAX_CONTENT_FILE_BYTES) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, in.get());
        bytes.append(chunk, got);
        if (got < sizeof chunk) break;
    }
    if (std::ferror(in.get())) why = "cannot be read";
    else if (bytes.size() > MAX_CONTENT_FILE_BYTES) why = "is larger than " + std::to_string(MAX_CONTENT_FILE_BYTES >> 20) + " MB";
    return why.empty();
}

}  // namespace engine
