// AnalyticsOutbox: appends lines to the analytics outbox file, each written through at once so
// that what was sent survives a crash. When the file cannot be written (a full disk, a folder
// that cannot be written) the failure is reported once and the lines wait in memory, at most
// kMaxWaiting of them, for the next line or the quit to write them in their order. The file
// keeps the newest events only: once it would pass kMaxFileBytes, its older half goes (a page
// writes its whole storage file out after each change, and nothing may fill a disk).
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

namespace engine::internal {

class AnalyticsOutbox {
public:
    /// Lines kept in memory while the file cannot be written; beyond it the oldest go.
    static constexpr size_t kMaxWaiting = 1000;
    /// The file's size at most; when a line would pass it, the file keeps its newest lines
    /// within half of it.
    static constexpr size_t kMaxFileBytes = 256 * 1024;

    AnalyticsOutbox() = default;
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    /// Writes the waiting lines, then `line`, to `file` (opened on first use).
    void Append(const std::filesystem::path& file, const std::string& line);
    /// Writes the waiting lines; what still cannot be written is reported as lost (at quit).
    void FlushAtQuit(const std::filesystem::path& file);
    size_t waiting() const { return waiting_.size(); }

private:
    /// Writes the waiting lines in order; false when the file refused one (it stays waiting).
    bool WriteWaiting(const std::filesystem::path& file);
    /// Writes one whole line or nothing; the error number when it fails, else 0.
    int WriteLine(const std::filesystem::path& file, const std::string& line);
    /// Rewrites the file with its newest lines within kMaxFileBytes / 2 (a new file renamed over
    /// the old one); false when that cannot be done, and the file is left as it was.
    bool KeepNewest(const std::filesystem::path& file);
    void Close();

    int fd_ = -1;
    std::deque<std::string> waiting_;
    bool failing_ = false;
    bool reportedDropping_ = false;
    bool reportedTrimming_ = false;
};

}  // namespace engine::internal
