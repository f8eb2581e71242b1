// BenchReport: the runner's own measurements of a run (--bench), printed at its end: the time
// from the start of the program to the end of the first frame, how fast each level simulates
// (game seconds per wall second over the engine's frames, with and without the frame that loads
// the next level's scene, and with the automatic player's looks), the frame times of the busiest
// level (the one whose median frame is the slowest: median and 99th percentile, scene loads
// apart), and the peak memory of the process (VmHWM). The figures the game aims at are printed
// with their aim beside them, "(aim: at most 5 ms)", in a form scripts/bench-check.sh reads.
#pragma once

#include "LevelTally.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

class BenchReport {
public:
    using Clock = std::chrono::steady_clock;
    explicit BenchReport(Clock::time_point programStart) : programStart_(programStart) {}

    /// Call after every frame; the first call counts.
    void FirstFrameDone() {
        if (!firstFrame_) firstFrame_ = Clock::now() - programStart_;
    }
    /// A frame of level `level` (LevelTally::current()): the engine's step, and the whole loop
    /// round it (input decided, step, trace and tally), in seconds; `sceneLoaded` when the step
    /// ended with a scene load.
    void Frame(size_t level, double stepSeconds, double loopSeconds, bool sceneLoaded);
    /// Prints the figures; `window` leaves out what a paced window cannot measure.
    void Print(const std::vector<LevelRecord>& levels, bool window, std::FILE* out) const;

    /// What the game aims at: the whole game at 1,000x real time on a phone-class core.
    static constexpr double AIM_REAL_TIME = 1000;
    static constexpr double AIM_LEVEL_CHANGE_MS = 5;
    static constexpr double AIM_START_UP_MS = 100;
    static constexpr double AIM_START_UP_WINDOW_MS = 400;
    static constexpr double AIM_FRAME_MEDIAN_MS = 0.05;
    static constexpr double AIM_PEAK_MB = 50;
    static constexpr double AIM_PEAK_WINDOW_MB = 150;

private:
    struct LevelTimes {
        double stepSeconds = 0;
        double loopSeconds = 0;
        double loadSeconds = 0;
        size_t frames = 0;
        std::vector<float> stepMs;  // scene loads apart
    };

    Clock::time_point programStart_;
    std::optional<Clock::duration> firstFrame_;
    std::vector<LevelTimes> levels_;

    void PrintLevels(const std::vector<LevelRecord>& levels, std::FILE* out) const;
};
