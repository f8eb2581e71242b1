/*
 * Loads one scene in a real game engine, runs the rules over it and returns their findings with a
 * summary line. CheckContent goes from a temporary data folder to the engine, the load, an index
 * of the scene file and a CheckedScene, and each step needs the one before. A failure on the way
 * ends in NotLoaded, which reports it as a finding, so that a scene that could not be checked does
 * not pass.
 */
#include "app/check/ContentCheck.h"

#include "app/check/Bindings.h"
#include "app/check/CheckedScene.h"
#include "app/check/Rules.h"
#include "app/check/SceneIndex.h"

#include "game/GameEngine.h"
#include "game/hazards/Fork.h"
#include "game/hazards/Obstacles.h"
#include "game/player/Ingredient.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>

#include <cstdlib>
#include <memory>

namespace check {

namespace {

/// A folder of its own under the system's temporary folder, removed with its contents.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::error_code ec;
        // mkdtemp replaces the six X characters in place with a unique ending, so it needs a
        // writable string.
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "brochette-check-XXXXXX").string();
        // On failure path_ stays empty, which is how CheckContent notices and why the destructor
        // then removes nothing.
        if (!ec && mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, possibly while the other is still using
    // it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::vector<std::string> ErrorTexts(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const engine::LogLine& line : log.lines)
        if (line.level == engine::LogLevel::Error) out.push_back(line.text);
    return out;
}

template <class T>
engine::Ref<T> FirstOf(const CheckedScene& scene) {
    const std::vector<T*> all = scene.All<T>();
    return all.empty() ? nullptr : all.front();
}

// The objects are collected first because FirstOf searches that list, and the levels come last
// because they hang from the manager found there.
void Gather(engine::Engine& engine, CheckedScene& scene) {
    const auto add = [&scene](engine::GameObject& go) { scene.objects.emplace_back(&go); };
    engine.scene().ForEachInHierarchy(add);
    engine.persistentScene().ForEachInHierarchy(add);
    scene.gameManager = FirstOf<GameManager>(scene);
    scene.player = FirstOf<Player>(scene);
    scene.ui = FirstOf<UIManager>(scene);
    scene.audio = FirstOf<AudioManager>(scene);
    scene.orders = FirstOf<ChallangeManager>(scene);
    // Without a manager or its levels object the list stays empty and the level count is 0.
    if (scene.gameManager && scene.gameManager->levels)
        for (engine::Transform* level : scene.gameManager->levels->children())
            scene.levels.emplace_back(&level->gameObject());
}

std::string Broken(size_t count) { return count == 0 ? "nothing broken" : fmt::format("{} broken", count); }

std::string Summary(const CheckedScene& scene, size_t broken) {
    return fmt::format(
        "{} levels, {} objects, {} ingredients, {} hazards, {} forks, {} calls by name, {} rules checked: {}",
        scene.levelCount(), scene.objects.size(), scene.All<Ingredient>().size(), scene.All<Obstacles>().size(),
        scene.All<Fork>().size(), CollectBindings(scene).size(), AllRules().size(), Broken(broken));
}

// Two load errors and the reason make three findings, so the summary ends in "3 broken".
CheckReport NotLoaded(const std::string& sceneName, std::vector<std::string> errors, const std::string& why) {
    CheckReport report;
    for (const std::string& line : errors) report.findings.push_back({sceneName, "error while loading: " + line});
    report.findings.push_back({sceneName, why});
    report.summary = fmt::format("0 levels: the scene was not checked; {}", Broken(report.findings.size()));
    return report;
}

}  // namespace

CheckReport CheckContent(const CheckOptions& options) {
    const std::string sceneName = options.scene.generic_string();
    // Declared before the engine and so destroyed after it: the folder outlives the engine that
    // uses it.
    TemporaryFolder data;
    if (data.path().empty()) return NotLoaded(sceneName, {}, "no temporary data folder could be made");

    // Shared with the engine's log sinks, so the lines can still be read here after the load.
    auto capture = std::make_shared<engine::LogCapture>();
    engine::EngineConfig config;
    config.contentDir = options.contentDir;
    config.dataDir = data.path();
    config.scenes = {options.scene.string()};
    config.logSinks.push_back(capture);
    std::unique_ptr<engine::Engine> engine = CreateGameEngine(std::move(config));

    const bool loaded = engine->LoadScene(0);
    // Taken right after the load, so that errors logged later, while the rules run, do not count
    // as load errors.
    std::vector<std::string> errors = ErrorTexts(*capture);
    Json file;
    // The file is read a second time as plain JSON, since the rules compare what it says with what
    // was loaded.
    if (!loaded || !engine::ReadJsonFile(engine->assets().Resolve(options.scene.string()), file))
        return NotLoaded(sceneName, std::move(errors), "the scene did not load");

    SceneIndex index(std::move(file), engine->assets());
    // Pairs the file's entries with the loaded objects before any rule asks for an object by its
    // id.
    index.MatchLoaded(engine->scene(), engine->persistentScene());
    CheckedScene scene(*engine, index);
    scene.sceneName = sceneName;
    scene.loadErrors = std::move(errors);
    Gather(*engine, scene);

    CheckReport report;
    // Findings keep the order of the rules, and one rule's findings do not stop the next from
    // running.
    for (const Rule& rule : AllRules()) {
        Findings found = rule.check(scene);
        report.findings.insert(report.findings.end(), found.begin(), found.end());
    }
    report.levels = scene.levelCount();
    report.summary = Summary(scene, report.findings.size());
    return report;
}

}  // namespace check
