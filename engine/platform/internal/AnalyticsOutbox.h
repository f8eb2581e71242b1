// AnalyticsOutbox: appends lines to the analytics outbox file and flushes each one, so that
// what was sent survives a crash.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace engine::platform_internal {

class AnalyticsOutbox {
public:
    AnalyticsOutbox() = default;
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    /// Opens `file` on first use; a file that cannot be opened is reported once and lines are dropped.
    void Append(const std::filesystem::path& file, const std::string& line);

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace engine::platform_internal
