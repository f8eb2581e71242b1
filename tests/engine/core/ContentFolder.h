// A test with a content folder of its own, whose "main.json" is scene 0 of a fresh engine.
#pragma once

#include "Recorder.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace core_test {

struct ContentFolder : ::testing::Test {
    void SetUp() override {
        RegisterTestTypes();
        Journal().clear();
        content = testing_support::MakeTempDir("content");
        engine::EngineConfig c;
        c.contentDir = content;
        c.scenes = {"main.json"};
        ctx = std::make_unique<testing_support::TestContext>(c);
    }
    void TearDown() override {
        ctx.reset();
        std::filesystem::remove_all(content);
    }
    /// Writes `text` to the content file `name`, making its folders.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((content / name).parent_path());
        std::ofstream(content / name) << text;
    }
    std::filesystem::path content;
    std::unique_ptr<testing_support::TestContext> ctx;
};

}  // namespace core_test
