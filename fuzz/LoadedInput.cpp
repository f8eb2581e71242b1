#include "LoadedInput.h"
#include "engine/core/ContentFile.h"

#include "game/GameEngine.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace fuzz {

namespace fs = std::filesystem;

namespace {

/// The fuzz inputs and the scene that loads them live in this folder of the content.
constexpr const char* kSceneFile = "fuzz/scene.json";

/// A content folder that links every entry of the game's content, beside a folder of the inputs.
struct Folder {
    fs::path content;
    fs::path data;
};

void WriteFile(const fs::path& file, const char* bytes, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes, static_cast<std::streamsize>(size));
}

Folder MakeFolder(const InputKind& kind) {
    const fs::path root = fs::temp_directory_path() / fmt::format("brochette-fuzz-{}", getpid());
    Folder folder{root / "content", root / "data"};
    fs::remove_all(root);
    fs::create_directories(folder.content / "fuzz");
    for (const fs::directory_entry& entry : fs::directory_iterator(engine::BuiltInContentDir()))
        fs::create_directory_symlink(entry.path(), folder.content / entry.path().filename());
    if (!kind.scene.empty()) WriteFile(folder.content / kSceneFile, kind.scene.data(), kind.scene.size());
    return folder;
}

}  // namespace

void LoadInput(const InputKind& kind, const uint8_t* data, size_t size) {
    static const Folder folder = MakeFolder(kind);
    WriteFile(folder.content / kind.path, reinterpret_cast<const char*>(data), size);
    // A fresh data folder each time: nothing stored by one input reaches the next.
    std::error_code ignored;
    fs::remove_all(folder.data, ignored);
    fs::create_directories(folder.data);

    engine::EngineConfig config;
    config.contentDir = folder.content;
    config.dataDir = folder.data;
    config.scenes = {kSceneFile};
    GameEngineOptions options;
    options.runId = "fuzz";
    const std::unique_ptr<engine::Engine> game = CreateGameEngine(std::move(config), options);
    if (game->LoadScene(0)) game->StepFrames(kind.frames, 1.0f / 30.0f);
}

}  // namespace fuzz
