/*
 * Implements the fixture's helpers: two write input files into the test's data folder and return
 * their paths, and two read the scene and the log back. The PNG writer is compiled in here as
 * static functions, private to this source.
 */
#include "UtilityFixture.h"

#include "engine/core/Scene.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <fstream>

using namespace engine;

namespace utilities_test {

std::string UtilityTest::WritePicture(const std::string& name, int width, int height) const {
    // Each byte is 255, which makes a white picture at full alpha.
    const std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4), 255);
    const std::filesystem::path file = ctx.dataDir() / name;
    // The writer returns 0 on failure, which fails the test without stopping it.
    EXPECT_NE(stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4), 0);
    return file.string();
}

std::string UtilityTest::WriteTemplate(const std::string& name, const json& objects) const {
    const std::filesystem::path file = ctx.dataDir() / name;
    std::ofstream(file) << json{{"objects", objects}}.dump();
    return file.string();
}

std::vector<GameObject*> UtilityTest::ObjectsNamed(const std::string& name) const {
    std::vector<GameObject*> found;
    Engine::Current().scene().ForEachObject([&](GameObject& go) {
        if (go.IsAlive() && go.name() == name) found.push_back(&go);
    });
    return found;
}

std::string UtilityTest::Errors() const {
    std::string out;
    // With no error lines the result is empty, which tests compare against.
    for (const LogLine& line : ctx.log().lines)
        if (line.level == LogLevel::Error) out += line.text + "\n";
    return out;
}

}  // namespace utilities_test
