#include "support/TestContext.h"

#include "engine/core/Messages.h"

#include <atomic>
#include <unistd.h>

namespace testing_support {

std::filesystem::path MakeTempDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    const auto dir = std::filesystem::temp_directory_path() /
                     (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TestContext::TestContext(engine::EngineConfig config) : dataDir_(MakeTempDir("brochette-test")) {
    engine::RegisterCoreTypes();
    if (config.dataDir.empty()) config.dataDir = dataDir_;
    capture_ = std::make_shared<engine::LogCapture>();
    config.logSinks.push_back(capture_);
    engine_ = std::make_unique<engine::Engine>(std::move(config));
}

TestContext::~TestContext() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

}  // namespace testing_support
