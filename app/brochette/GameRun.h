// GameRun: one run of the game from the command line, headless at a fixed step or in a window.
#pragma once

#include "Autoplayer.h"
#include "BenchReport.h"
#include "InputRecorder.h"
#include "LevelTally.h"
#include "Options.h"
#include "RunOutputs.h"
#include "engine/input/ScriptPlayer.h"
#include "Trace.h"

#include "engine/core/Engine.h"
#include "engine/platform/OffscreenContext.h"

#include <functional>
#include <memory>
#include <optional>

class GameRun {
public:
    /// `programStart`: when the program began, for the start-up time of --bench.
    explicit GameRun(RunOptions options, BenchReport::Clock::time_point programStart = BenchReport::Clock::now())
        : options_(std::move(options)), bench_(programStart) {}
    /// Runs and returns the exit code.
    int Run();

private:
    /// Everything but the scene: the engine with its facilities, the script and the outputs.
    bool Prepare(int& exitCode);
    /// Loads scene 0 and sets the run's ending by it.
    bool LoadFirstScene(int& exitCode);
    int RunHeadless();
    /// In the host's window: a desktop window, or the page's canvas in a browser; loads the
    /// first scene.
    int RunWindow();
    /// Where no window can be opened.
    int RunHeadlessInstead();
    /// One frame in a window: the frame's input, `stepAndShow` (the host's frame), the outputs;
    /// false once the run should end.
    bool WindowFrame(const std::function<bool()>& stepAndShow);
    /// The level count and time limit that end the run, once the scene is loaded.
    void PrepareEnding();
    /// The game manager has logged the --until event.
    void UntilEventCame();
    void BeforeFrame();
    void AfterFrame();
    /// The run has done what it was asked to (the --until event, or its levels), or cannot go on
    /// writing what it was asked to.
    bool Finished() const { return untilReached_ || (tally_ && tally_->done()) || outputFailed_; }
    int EndRun();
    bool PrepareScreenshots();
    /// The next screenshot whose time has come, once each, or nullptr.
    const Screenshot* NextDueScreenshot();
    void TakeDueScreenshots();
    /// The notch and system bars that --safe-insets stands for.
    engine::platform::SafeInsets SimulatedInsets() const;

    RunOptions options_;
    // The trace and the recorder observe the engine's facilities, so they must outlive the engine;
    // the outputs watch their files.
    Trace trace_;
    InputRecorder recorder_;
    std::shared_ptr<engine::FileSink> logFile_;
    RunOutputs outputs_;
    bool outputFailed_ = false;
    BenchReport bench_;
    std::unique_ptr<engine::Engine> engine_;
    std::optional<engine::ScriptPlayer> script_;
    std::optional<Autoplayer> autoplayer_;
    std::optional<LevelTally> tally_;
    double secondsLimit_ = 0;
    bool untilReached_ = false;
    std::unique_ptr<engine::platform::OffscreenContext> offscreen_;
    size_t nextScreenshot_ = 0;
};
