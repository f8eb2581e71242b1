/*
 * Queues each analytics line in memory and writes the queue to the file from the front, so lines
 * reach the file in the order they came. A line leaves the queue only after it was written whole;
 * on a failure it stays and the next Append or FlushAtQuit tries again. The file stays open
 * between writes and is closed after a failure so that the next attempt opens it anew. When a line
 * would take it over its size limit, KeepNewest swaps in a shorter file and the descriptor is
 * renewed.
 */
#include "engine/platform/internal/AnalyticsOutbox.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine::internal {

AnalyticsOutbox::~AnalyticsOutbox() { Close(); }

void AnalyticsOutbox::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void AnalyticsOutbox::Append(const std::filesystem::path& file, const std::string& line) {
    // The new line joins the end of the queue before anything is written, so it cannot overtake
    // lines that wait from earlier failures.
    waiting_.push_back(line);
    // With 1000 lines waiting, the next one makes 1001 and the oldest is dropped, even if the
    // write that follows would succeed.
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
        // Stops at the first failure: skipping ahead to later lines would break their order.
        if (const int error = WriteLine(file, waiting_.front())) {
            // failing_ limits the log to one warning when an outage begins and one note when it
            // ends, however many lines are tried in between.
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
        // An error here is not looked at, because the open below then fails and gives the reason.
        // O_APPEND puts each write at the file's current end.
        std::filesystem::create_directories(file.parent_path(), ec);
        // Not blocking: a pipe in the file's place with no reader must not stop the game.
        fd_ = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd_ < 0) return errno;
    }
    struct stat before {};
    // The length before the write is the point to cut back to if the line is only partly written.
    // Only a regular file has such a length; a pipe or device is neither trimmed nor truncated.
    bool sized = ::fstat(fd_, &before) == 0 && S_ISREG(before.st_mode);
    const std::string text = line + '\n';
    if (sized && size_t(before.st_size) + text.size() > kMaxFileBytes && KeepNewest(file)) {
        // KeepNewest has replaced the file but could not open it again, so the line is reported as
        // not written and stays in the queue.
        if (fd_ < 0) return EIO;
        // The replacement is shorter, so its length is taken afresh; cutting back to the old
        // length would extend the file with zero bytes.
        sized = ::fstat(fd_, &before) == 0 && S_ISREG(before.st_mode);
    }
    ssize_t n = 0;
    // A signal can interrupt the write before any byte is taken; that is no failure and is simply
    // repeated.
    do n = ::write(fd_, text.data(), text.size());
    while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(text.size())) return 0;
    // A short write sets no errno, so it is reported as a full disk, its usual cause.
    const int error = n < 0 ? errno : ENOSPC;
    // A line cut short would spoil the file for whoever reads it line by line.
    if (n > 0 && sized && ::ftruncate(fd_, before.st_size) != 0)
        Log::Warning(fmt::format("The analytics outbox {} ends in a line cut short", file.string()));
    // Opened afresh next time: the place may have been mended (space freed, the folder made writable).
    Close();
    return error;
}

bool AnalyticsOutbox::KeepNewest(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) return false;
    // From the first whole line that leaves at most half the room behind it.
    size_t from = text.size() > kMaxFileBytes / 2 ? text.size() - kMaxFileBytes / 2 : 0;
    if (from > 0) {
        // The search starts one byte early so that a line beginning exactly at `from` is kept. For
        // a text of 262,100 bytes, `from` is 131,028: a line end at 131,027 leaves it there,
        // otherwise it moves past the next line end. With no line end left, nothing is kept.
        const size_t lineEnd = text.find('\n', from - 1);
        from = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
    }
    // Written beside the original, so the rename stays within one file system and replaces the
    // file in one step; until then the old file is untouched.
    const std::filesystem::path kept = file.string() + ".tmp";
    {
        std::ofstream out(kept, std::ios::binary | std::ios::trunc);
        out.write(text.data() + from, static_cast<std::streamsize>(text.size() - from));
        // Also catches a file that could not be opened or a write that failed, since the stream
        // keeps its error state.
        if (!out.flush()) {
            std::error_code ec;
            std::filesystem::remove(kept, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(kept, file, ec);
    if (ec) {
        std::filesystem::remove(kept, ec);
        return false;
    }
    if (!reportedTrimming_)
        Log::Info(fmt::format("The analytics outbox {} keeps its newest events within {} KiB; older ones are dropped",
                              file.string(), kMaxFileBytes / 1024));
    reportedTrimming_ = true;
    // The old descriptor still refers to the replaced file, which no longer has a name; lines
    // written through it would be lost.
    Close();
    fd_ = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    return true;
}

}  // namespace engine::internal
