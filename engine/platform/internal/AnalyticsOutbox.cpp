#include "engine/platform/internal/AnalyticsOutbox.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine::platform_internal {

AnalyticsOutbox::~AnalyticsOutbox() { Close(); }

void AnalyticsOutbox::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void AnalyticsOutbox::Append(const std::filesystem::path& file, const std::string& line) {
    waiting_.push_back(line);
    if (waiting_.size() > kMaxWaiting) {
        waiting_.pop_front();
        if (!reportedDropping_)
            Log::Warning(fmt::format("The analytics outbox keeps at most {} unwritten events; the oldest are dropped",
                                     kMaxWaiting));
        reportedDropping_ = true;
    }
    WriteWaiting(file);
}

void AnalyticsOutbox::FlushAtQuit(const std::filesystem::path& file) {
    if (waiting_.empty() || WriteWaiting(file)) return;
    Log::Warning(fmt::format("{} analytics events could not be written to {} and are lost", waiting_.size(),
                             file.string()));
    waiting_.clear();
}

bool AnalyticsOutbox::WriteWaiting(const std::filesystem::path& file) {
    size_t written = 0;
    for (; !waiting_.empty(); ++written) {
        if (const int error = WriteLine(file, waiting_.front())) {
            if (!failing_)
                Log::Warning(fmt::format("The analytics outbox {} cannot be written ({}); events are kept in memory "
                                         "and written when it can be",
                                         file.string(), std::generic_category().message(error)));
            failing_ = true;
            return false;
        }
        waiting_.pop_front();
    }
    if (failing_)
        Log::Info(fmt::format("The analytics outbox {} is written again; {} events were written", file.string(), written));
    failing_ = false;
    return true;
}

int AnalyticsOutbox::WriteLine(const std::filesystem::path& file, const std::string& line) {
    if (fd_ < 0) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        // Not blocking: a pipe in the file's place with no reader must not stop the game.
        fd_ = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd_ < 0) return errno;
    }
    struct stat before {};
    const bool sized = ::fstat(fd_, &before) == 0 && S_ISREG(before.st_mode);
    const std::string text = line + '\n';
    ssize_t n = 0;
    do n = ::write(fd_, text.data(), text.size());
    while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(text.size())) return 0;
    const int error = n < 0 ? errno : ENOSPC;
    // A line cut short would spoil the file for whoever reads it line by line.
    if (n > 0 && sized && ::ftruncate(fd_, before.st_size) != 0)
        Log::Warning(fmt::format("The analytics outbox {} ends in a line cut short", file.string()));
    // Opened afresh next time: the place may have been mended (space freed, the folder made writable).
    Close();
    return error;
}

}  // namespace engine::platform_internal
