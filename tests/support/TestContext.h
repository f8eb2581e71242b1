// A fresh engine per test with a log capture, a temporary data folder and a fixed step.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <filesystem>
#include <memory>

namespace testing_support {

class TestContext {
public:
    explicit TestContext(engine::EngineConfig config = {});
    ~TestContext();

    engine::Engine& engine() { return *engine_; }
    engine::LogCapture& log() const { return *capture_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    void StepFrames(int n) { engine_->StepFrames(n, kStep); }
    void Simulate(double seconds) { engine_->Simulate(seconds, kStep); }
    engine::GameObject* Create(const std::string& name) { return engine::CreateGameObject(name); }

    static constexpr float kStep = 1.0f / 60.0f;

private:
    std::filesystem::path dataDir_;
    std::shared_ptr<engine::LogCapture> capture_;
    std::unique_ptr<engine::Engine> engine_;
};

/// A new empty folder under the system's temporary folder.
std::filesystem::path MakeTempDir(const std::string& prefix);

}  // namespace testing_support
