#include "engine/platform/internal/AnalyticsOutbox.h"

#include "engine/core/Log.h"

namespace engine::platform_internal {

AnalyticsOutbox::~AnalyticsOutbox() {
    if (file_) std::fclose(file_);
}

void AnalyticsOutbox::Append(const std::filesystem::path& file, const std::string& line) {
    if (failed_) return;
    if (!file_) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        file_ = std::fopen(file.string().c_str(), "a");
        if (!file_) {
            failed_ = true;
            Log::Error(fmt::format("The analytics outbox {} cannot be opened; events are not kept", file.string()));
            return;
        }
    }
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

}  // namespace engine::platform_internal
