#include "GameRun.h"

#include "game/GameEngine.h"

#include "engine/core/Log.h"
#include "engine/platform/WindowHost.h"
#include "engine/render/Renderer.h"

#include <algorithm>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;

/// Taps to start, runs the level straight on, taps through the eating and continues.
std::string DemoScript() {
    std::string script = "1 tap tapToStartButton\n";
    for (int i = 0; i < 100; ++i) script += fmt::format("{} tap 540 1200\n", 6.0 + 0.25 * i);
    return script + "32 tap continueButton\n";
}
constexpr double kDemoSeconds = 34;

const char* UntilLine(UntilEvent e) {
    switch (e) {
        case UntilEvent::Started: return "Game Started level:- ";
        case UntilEvent::Completed: return "Game complete level:- ";
        case UntilEvent::Failed: return "Game fail level:- ";
    }
    return "";
}

/// Notices the game manager's line of the awaited event.
class UntilSink : public engine::LogSink {
public:
    UntilSink(const char* prefix, bool& reached) : prefix_(prefix), reached_(reached) {}
    void Write(const engine::LogLine& line) override {
        if (line.level == engine::LogLevel::Info && line.text.rfind(prefix_, 0) == 0) reached_ = true;
    }

private:
    std::string prefix_;
    bool& reached_;
};

/// Prints every line to standard output (the demo's log).
class StdoutSink : public engine::LogSink {
public:
    void Write(const engine::LogLine& line) override {
        std::printf("[%s] %s\n", engine::LogLevelName(line.level), line.text.c_str());
    }
};

/// Warnings and errors to standard error.
class ProblemSink : public engine::LogSink {
public:
    void Write(const engine::LogLine& line) override {
        if (line.level != engine::LogLevel::Info)
            std::fprintf(stderr, "[%s] %s\n", engine::LogLevelName(line.level), line.text.c_str());
    }
};

std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

bool GameRun::Prepare(int& exitCode) {
    engine::EngineConfig config;
    if (!options_.contentDir.empty()) config.contentDir = options_.contentDir;
    config.dataDir = options_.dataDir;
    if (options_.demo) config.logSinks.push_back(std::make_shared<StdoutSink>());
    else config.logSinks.push_back(std::make_shared<ProblemSink>());
    if (!options_.logFile.empty()) {
        auto file = std::make_shared<engine::FileSink>(options_.logFile.string());
        if (!file->ok()) {
            std::fprintf(stderr, "brochette: the log file %s cannot be written\n", options_.logFile.c_str());
            exitCode = kExitBadArgument;
            return false;
        }
        config.logSinks.push_back(file);
    }
    if (options_.until) config.logSinks.push_back(std::make_shared<UntilSink>(UntilLine(*options_.until), untilReached_));

    std::string scriptText = options_.demo ? DemoScript() : "";
    std::string scriptName = "the demo";
    if (!options_.scriptFile.empty()) {
        auto text = ReadText(options_.scriptFile);
        if (!text) {
            std::fprintf(stderr, "brochette: the script %s cannot be read\n", options_.scriptFile.c_str());
            exitCode = kExitBadArgument;
            return false;
        }
        scriptText = *text;
        scriptName = options_.scriptFile.string();
    }
    std::string error;
    auto script = RunScript::Parse(scriptText, scriptName, error);
    if (!script) {
        std::fprintf(stderr, "brochette: %s\n", error.c_str());
        exitCode = kExitBadArgument;
        return false;
    }
    script_.emplace(std::move(*script));
    if (!options_.traceFile.empty() && !trace_.Open(options_.traceFile)) {
        std::fprintf(stderr, "brochette: the trace file %s cannot be written\n", options_.traceFile.c_str());
        exitCode = kExitBadArgument;
        return false;
    }

    GameEngineOptions gameOptions;
    gameOptions.soundOutput = !options_.headless;
    engine_ = CreateGameEngine(std::move(config), gameOptions);
    trace_.Attach(*engine_);
    if (!engine_->LoadScene(0)) {
        std::fprintf(stderr, "brochette: the scene cannot be loaded\n");
        exitCode = kExitSceneNotLoaded;
        return false;
    }
    return true;
}

void GameRun::AfterFrame() {
    trace_.AfterFrame();
    TakeDueScreenshots();
}

bool GameRun::PrepareScreenshots() {
    if (options_.screenshots.empty()) return true;
    std::sort(options_.screenshots.begin(), options_.screenshots.end(),
              [](const Screenshot& a, const Screenshot& b) { return a.seconds < b.seconds; });
    offscreen_ = engine::platform::OffscreenContext::Create();
    if (!offscreen_) {
        engine::Log::Error("Screenshots need offscreen drawing, which this machine cannot do.");
        return false;
    }
    auto& renderer = engine_->AddSubsystem<engine::Renderer>();
    renderer.SetAutoRender(false);
    renderer.AttachContext(offscreen_.get());
    return true;
}

void GameRun::TakeDueScreenshots() {
    if (!offscreen_) return;
    auto* renderer = engine_->GetSubsystem<engine::Renderer>();
    while (nextScreenshot_ < options_.screenshots.size() &&
           options_.screenshots[nextScreenshot_].seconds <= engine_->time().time + 1e-9) {
        const Screenshot& shot = options_.screenshots[nextScreenshot_++];
        if (renderer->Draw() && offscreen_->SavePng(shot.file)) trace_.Screenshot(shot.file);
        else engine::Log::Error("The screenshot " + shot.file.string() + " could not be written.");
    }
}

int GameRun::RunHeadless() {
    if (!PrepareScreenshots()) return kExitBadArgument;
    const double seconds = options_.demo && options_.seconds == 60 ? kDemoSeconds : options_.seconds;
    while (engine_->time().time + 1e-9 < seconds) {
        script_->BeforeFrame(*engine_, kHeadlessStep);
        engine_->Step(kHeadlessStep);
        AfterFrame();
        if (untilReached_) break;
    }
    engine_->Quit();
    if (options_.until && !untilReached_) return kExitEventNotReached;
    return kExitOk;
}

int GameRun::RunWindow() {
    engine::platform::WindowHost host(*engine_);
    if (!host.Open()) {
        std::fprintf(stderr, "brochette: no window can be opened here; playing headless instead\n");
        return RunHeadless();
    }
    engine_->AddSubsystem<engine::Renderer>().AttachContext(host.context());
    while (host.RunFrame()) {
        script_->BeforeFrame(*engine_, kHeadlessStep);
        AfterFrame();
    }
    return kExitOk;
}

int GameRun::Run() {
    int exitCode = kExitOk;
    if (!Prepare(exitCode)) return exitCode;
    return options_.headless ? RunHeadless() : RunWindow();
}
