#include "engine/core/OutputFile.h"

#include <cerrno>
#include <system_error>

namespace engine {

OutputFile::OutputFile(std::filesystem::path path) : path_(std::move(path)) {
    errno = 0;
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) Fail(errno);
}

OutputFile::~OutputFile() { Close(); }

void OutputFile::Fail(int error) {
    if (failed()) return;
    // Some C libraries leave errno unset for a failed stream call; the file still failed.
    failure_ = error != 0 ? std::generic_category().message(error) : "the write did not complete";
}

bool OutputFile::Write(std::string_view text) {
    if (!file_ || failed()) return false;
    errno = 0;
    // A large write that fails can still be counted as done (glibc); the stream's error flag is not.
    const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    if (!written || std::fflush(file_) != 0 || std::ferror(file_)) Fail(errno);
    return !failed();
}

bool OutputFile::Close() {
    if (file_) {
        errno = 0;
        if (std::fclose(file_) != 0) Fail(errno);
        file_ = nullptr;
    }
    return !failed();
}

}  // namespace engine
