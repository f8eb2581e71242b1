// LevelTally: the account of each level played in a run, read from the live game whoever plays
// it. A level runs from the load of its scene to the next load: its result is the screen it
// ends on (level complete or level fail), with the order lines met and the ingredients lost
// from the skewer on the way, its game seconds and the wall-clock milliseconds it took. Each
// level gets a line on the output as it ends; the run's last line counts the results and gives
// the memory in use after the first level and at the end (VmRSS), and the peak (VmHWM).
#pragma once

#include "SceneLookup.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <set>
#include <vector>

namespace engine {
class Engine;
}

struct LevelRecord {
    /// The level number the player sees, from 1.
    int number = 0;
    bool completed = false;
    int orderLinesMet = 0;
    int orderLines = 0;
    int ingredientsLost = 0;
    double gameSeconds = 0;
    double wallMilliseconds = 0;
};

class LevelTally {
public:
    /// Stops counting after `levels` levels have ended (0: never); lines go to `out` (none: silent).
    explicit LevelTally(int levels, std::FILE* out = stdout);

    /// Looks at the frame just run; call after every frame.
    void AfterFrame(engine::Engine& engine);
    /// Ends the run: closes a level that has its result and prints the last line.
    void Finish(engine::Engine& engine);

    /// Levels are counted towards an end.
    bool counting() const { return wanted_ > 0; }
    /// The levels to play (0: no limit).
    int wanted() const { return wanted_; }
    /// Every level asked for has ended.
    bool done() const { return wanted_ > 0 && static_cast<int>(records_.size()) >= wanted_; }
    const std::vector<LevelRecord>& records() const { return records_; }
    /// The number of the level being played now (its index in records() once it ends).
    size_t current() const { return records_.size(); }

private:
    struct Open {
        LevelRecord record;
        bool hasResult = false;
        double startTime = 0;
        std::chrono::steady_clock::time_point startWall;
        std::set<uint64_t> carried;  // ingredient ids on the skewer last frame
    };
    void Begin(engine::Engine& engine, const GameManager& gm);
    void Watch(Open& level);
    void End(engine::Engine& engine);

    SceneLookup scene_;
    int wanted_;
    std::FILE* out_;
    std::optional<Open> open_;
    std::vector<LevelRecord> records_;
    std::optional<long> rssAfterFirstKb_;
};

/// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or 0 where there is none.
long ProcessStatusKb(const char* field);
