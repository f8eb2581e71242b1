/*
 * Drives a run from its options to its exit code. Run() prepares the log sinks, script, output
 * files and engine, then hands over to the window or loads the first scene and steps headless at a
 * fixed rate. In both modes a frame goes through BeforeFrame(), which hands in the input, the
 * engine's step, and AfterFrame(), which records, takes pictures and tallies. The loop ends on the
 * time limit, on Finished() or on a quit signal, and EndRun() turns what was reached into the exit
 * code.
 */
#include "GameRun.h"
#include "QuitSignals.h"
#include "UiTarget.h"

#include "game/GameEngine.h"
#include "game/flow/GameManager.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <fstream>
#include <sstream>

namespace {

// Game seconds per headless frame. BeforeFrame() also hands this step to the script player, in a
// window too.
constexpr float kHeadlessStep = 1.0f / 60.0f;

/// Taps to start, runs the level straight on, taps through the eating and continues.
std::string DemoScript() {
    std::string script = "1 tap tapToStartButton\n";
    // Four taps a game second from 6.0 to 6.0 + 0.25 * 99 = 30.75, so the eating is tapped through
    // whenever the runner arrives in that span, before the continue tap at 32.
    for (int i = 0; i < 100; ++i) script += fmt::format("{} tap 540 1200\n", 6.0 + 0.25 * i);
    return script + "32 tap continueButton\n";
}
// Two seconds past the script's last command; used when no time limit was given.
constexpr double kDemoSeconds = 34;

// The start of the log line that stands for each event. UntilSink compares it with the logged
// text, so it must change together with the game manager's wording.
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
    UntilSink(const char* prefix, std::function<void()> came) : prefix_(prefix), came_(std::move(came)) {}
    void Write(const engine::LogLine& line) override {
        // rfind with position 0 tests only whether the text starts with the prefix; the rest of
        // the line is free to vary.
        if (line.level == engine::LogLevel::Info && line.text.rfind(prefix_, 0) == 0) came_();
    }

private:
    std::string prefix_;
    std::function<void()> came_;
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

// Gives nullopt when the file cannot be opened, but an empty string for an empty file. Binary mode
// keeps the line ends as they are in the file.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

// Sets exitCode only when it returns false. Scripts and output files are checked before the engine
// is created, so a bad argument ends the run early.
bool GameRun::Prepare(int& exitCode) {
    engine::EngineConfig config;
    if (!options_.contentDir.empty()) config.contentDir = options_.contentDir;
    config.dataDir = options_.dataDir;
    if (options_.demo) config.logSinks.push_back(std::make_shared<StdoutSink>());
    else config.logSinks.push_back(std::make_shared<ProblemSink>());
    if (!options_.logFile.empty()) {
        logFile_ = std::make_shared<engine::FileSink>(options_.logFile);
        outputs_.Add("the log file", logFile_->file());
        config.logSinks.push_back(logFile_);
    }
    // The callback runs inside the log call, while the engine is still in its step; it only sets a
    // flag, which Finished() reads after the frame.
    if (options_.until)
        config.logSinks.push_back(std::make_shared<UntilSink>(UntilLine(*options_.until), [this] { UntilEventCame(); }));

    // A script file replaces the demo's script. With neither, the empty text is still parsed, so
    // that script_ has a value when BeforeFrame() dereferences it.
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
    auto script = engine::InputScript::Parse(scriptText, scriptName, error);
    if (!script) {
        std::fprintf(stderr, "brochette: %s\n", error.c_str());
        exitCode = kExitBadArgument;
        return false;
    }
    script_.emplace(std::move(*script), CentreOfActiveObject);
    if (!options_.recordFile.empty()) outputs_.Add("the record file", recorder_.Open(options_.recordFile));
    if (!options_.traceFile.empty()) outputs_.Add("the trace file", trace_.Open(options_.traceFile));
    // Check() is true when an output has failed, here one that could not be opened.
    if (outputs_.Check()) {
        exitCode = kExitOutputNotWritten;
        return false;
    }

    GameEngineOptions gameOptions;
    gameOptions.soundOutput = !options_.headless;
    engine_ = CreateGameEngine(std::move(config), gameOptions);
    // Attached before the first scene and frame: the recorder notes the current frame count here
    // and misses any input handed in earlier.
    trace_.Attach(*engine_);
    recorder_.Attach(*engine_);
    return true;
}

bool GameRun::LoadFirstScene(int& exitCode) {
    if (!engine_->LoadScene(0)) {
        std::fprintf(stderr, "brochette: the scene cannot be loaded\n");
        exitCode = kExitSceneNotLoaded;
        return false;
    }
    // Needs the loaded scene: a bench run counts its levels from the game manager found in it.
    PrepareEnding();
    return true;
}

// Runs a second time when a window falls back to headless; emplace then replaces the player and
// the tally with fresh ones.
void GameRun::PrepareEnding() {
    if (options_.autoplay) autoplayer_.emplace(options_.skill);
    std::optional<int> levels = options_.levels;
    if (!levels && options_.bench) {
        // A bench run plays every level object once.
        const GameManager* gm = engine::FindObjectOfType<GameManager>();
        levels = gm && gm->levels ? gm->levels->childCount() : 1;
    }
    // Headless autoplay stops after one level. In a window the count is 0, which keeps a tally but
    // is not a target, so the time limit below applies.
    if (!levels && options_.autoplay) levels = options_.headless ? 1 : 0;
    if (levels) tally_.emplace(*levels);
    const bool counted = levels && *levels > 0;
    // A level count lifts the time limit unless seconds were given too. Headless autoplay without
    // seconds thus runs until its one level is done, while a plain demo stops at 34 s.
    if (options_.secondsGiven || !counted)
        secondsLimit_ = options_.demo && !options_.secondsGiven ? kDemoSeconds : options_.seconds;
    else
        secondsLimit_ = std::numeric_limits<double>::infinity();
}

void GameRun::UntilEventCame() {
    // With a level count, the event that ends the run is the one of the last level asked for.
    if (!tally_ || !tally_->counting() || tally_->current() + 1 == static_cast<size_t>(tally_->wanted()))
        untilReached_ = true;
}

void GameRun::BeforeFrame() {
    // The script goes first, so in a frame where both act the automatic player's events follow the
    // script's.
    script_->BeforeFrame(*engine_, kHeadlessStep);
    if (autoplayer_) autoplayer_->BeforeFrame(*engine_);
}

void GameRun::AfterFrame() {
    recorder_.AfterFrame();
    trace_.AfterFrame();
    TakeDueScreenshots();
    if (tally_) tally_->AfterFrame(*engine_);
    // Last, so that a write that failed in the steps above ends the run after this very frame.
    outputFailed_ = outputs_.Check();
}

int GameRun::EndRun() {
    // The tally reads the engine's clock, so it closes before Quit(); the outputs close after it,
    // so that they can still take what quitting logs.
    if (tally_) tally_->Finish(*engine_);
    if (options_.bench) bench_.Print(tally_ ? tally_->records() : std::vector<LevelRecord>{}, !options_.headless, stdout);
    engine_->Quit();
    // A run whose witness is incomplete says so first: it may also have ended early for it.
    if (outputs_.CloseAll()) return kExitOutputNotWritten;
    // As a shell reports a program ended by that signal, though this one ended cleanly.
    if (QuitSignal()) return 128 + QuitSignal();
    // An awaited event decides the code ahead of the level count. A counted run cut short by its
    // time limit also reports that its event was not reached.
    if (options_.until) return untilReached_ ? kExitOk : kExitEventNotReached;
    if (tally_ && tally_->counting() && !tally_->done()) return kExitEventNotReached;
    return kExitOk;
}

engine::platform::SafeInsets GameRun::SimulatedInsets() const {
    const Insets& i = options_.safeInsets;
    return {.top = i.top, .right = i.right, .bottom = i.bottom, .left = i.left};
}

bool GameRun::PrepareScreenshots() {
    // Stable, so that pictures of one moment are taken in the order given, whatever the library.
    std::stable_sort(options_.screenshots.begin(), options_.screenshots.end(),
              [](const Screenshot& a, const Screenshot& b) { return a.seconds < b.seconds; });
    // The pictures are sorted by now in either mode, as NextDueScreenshot() needs; only a headless
    // run has to make its own drawing surface.
    if (options_.screenshots.empty() || !options_.headless) return true;
    const PixelSize size = options_.size.value_or(PixelSize{});
    offscreen_ = engine::platform::OffscreenContext::Create({size.width, size.height});
    if (!offscreen_) {
        engine::Log::Error("Screenshots need offscreen drawing, which this machine cannot do.");
        return false;
    }
    offscreen_->SimulateSafeInsets(SimulatedInsets());
    auto& renderer = engine_->AddSubsystem<engine::Renderer>();
    // Pictures are drawn by the explicit Draw() in TakeDueScreenshots(), so frames without one
    // need no drawing.
    renderer.SetAutoRender(false);
    renderer.AttachContext(offscreen_.get());
    return true;
}

// Looks only at the front of the sorted list and moves past what it returns. The 1e-9 absorbs
// rounding in the game time, which could otherwise delay a picture by a frame.
const Screenshot* GameRun::NextDueScreenshot() {
    if (nextScreenshot_ >= options_.screenshots.size() ||
        options_.screenshots[nextScreenshot_].seconds > engine_->time().time + 1e-9)
        return nullptr;
    return &options_.screenshots[nextScreenshot_++];
}

void GameRun::TakeDueScreenshots() {
    if (!offscreen_) return;
    auto* renderer = engine_->GetSubsystem<engine::Renderer>();
    // A loop, because several pictures may fall due in one frame. A failed one is noted and the
    // rest are still tried.
    while (const Screenshot* shot = NextDueScreenshot()) {
        if (!renderer->Draw()) {
            engine::Log::Error("The screenshot " + shot->file.string() + " could not be drawn.");
            outputs_.NoteFailure();
        } else if (offscreen_->SavePng(shot->file)) {
            trace_.Screenshot(shot->file);
        } else {
            outputs_.NoteFailure();  // the picture writer has said why
        }
    }
}

int GameRun::RunHeadless() {
    if (!PrepareScreenshots()) return kExitBadArgument;
    using Clock = BenchReport::Clock;
    // The tolerance prevents an extra frame when rounding leaves the time a hair below the limit;
    // an infinite limit leaves the ending to the break below.
    while (engine_->time().time + 1e-9 < secondsLimit_) {
        const Clock::time_point loopStart = Clock::now();
        BeforeFrame();
        const Clock::time_point stepStart = Clock::now();
        engine_->Step(kHeadlessStep);
        const Clock::time_point stepEnd = Clock::now();
        // Read before AfterFrame(), which may move the tally on: the frame, and the load in it,
        // are charged to the level being left.
        const size_t level = tally_ ? tally_->current() : 0;
        AfterFrame();
        if (options_.bench) {
            bench_.FirstFrameDone();
            // The tally moves on to the next level in the frame whose step loaded its scene.
            const bool sceneLoaded = tally_ && tally_->current() != level;
            bench_.Frame(level, std::chrono::duration<double>(stepEnd - stepStart).count(),
                         std::chrono::duration<double>(Clock::now() - loopStart).count(), sceneLoaded);
        }
        if (Finished() || QuitSignal()) break;
    }
    return EndRun();
}

int GameRun::RunHeadlessInstead() {
    std::fprintf(stderr, "brochette: no window can be opened here; playing headless instead\n");
    // Set before the two calls below: it makes PrepareEnding() choose one level for autoplay, and
    // PrepareScreenshots() set up offscreen drawing.
    options_.headless = true;
    PrepareEnding();  // a headless run ends where a window's would go on
    return RunHeadless();
}

bool GameRun::WindowFrame(const std::function<bool()>& stepAndShow) {
    BeforeFrame();
    const bool running = stepAndShow();
    // Runs even when the host has asked to stop, so that the last frame's input and trace are
    // written.
    AfterFrame();
    // A window may call this before the engine has run a frame; the start-up time waits for a real
    // one.
    if (engine_->time().frameCount >= 1) bench_.FirstFrameDone();
    return running && !Finished() && !QuitSignal();
}

int GameRun::Run() {
    int exitCode = kExitOk;
    if (!Prepare(exitCode)) return exitCode;
    if (!options_.headless) return RunWindow();
    return LoadFirstScene(exitCode) ? RunHeadless() : exitCode;
}
