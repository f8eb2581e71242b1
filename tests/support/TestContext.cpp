#include "support/TestContext.h"

#include "engine/core/Messages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace testing_support {

std::filesystem::path MakeTempDir(const std::string& prefix) {
    // A name made and taken at once (mkdtemp): test programs run side by side, and under node
    // every program has the same process id.
    std::string name = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(name.data())) {
        ADD_FAILURE() << "no temporary folder can be made for " << prefix;
        return {};
    }
    return name;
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
