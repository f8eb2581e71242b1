/*
 * Collects wall-clock timings per level while a run is on and turns them into the printed figures
 * at its end. Frame() adds a frame to the slot of its level; Print() later combines those slots
 * with the LevelRecords the caller hands in. The two lists are matched by index, so both must
 * number the levels alike. The frame that loads a scene counts in a level's totals but stays out
 * of the samples behind the median and p99.
 */
#include "BenchReport.h"

#include <algorithm>
#include <thread>

namespace {

/// The value below which `share` of the sorted samples lie.
float Percentile(const std::vector<float>& sorted, double share) {
    if (sorted.empty()) return 0;
    // Nearest rank: the 0.5 added before the cast rounds to the closest index. For 200 samples and
    // 0.99 that is 0.99 * 199 + 0.5 = 197.51, so index 197; for 4 samples and 0.5 it is 2, the
    // upper of the middle two.
    const auto i = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

}  // namespace

void BenchReport::Frame(size_t level, double stepSeconds, double loopSeconds, bool sceneLoaded) {
    // If level numbers are skipped, the gap is filled with slots of zero times.
    if (levels_.size() <= level) levels_.resize(level + 1);
    LevelTimes& t = levels_[level];
    t.stepSeconds += stepSeconds;
    t.loopSeconds += loopSeconds;
    ++t.frames;
    if (sceneLoaded) t.loadSeconds += stepSeconds;
    else t.stepMs.push_back(static_cast<float>(stepSeconds * 1000));
}

void BenchReport::Print(const std::vector<LevelRecord>& levels, bool window, std::FILE* out) const {
    std::fprintf(out, "bench: %u cores; %s\n", std::thread::hardware_concurrency(), window ? "window" : "headless");
    // Without a finished first frame the time prints as 0.0 ms.
    std::fprintf(out, "bench: start-up to the end of the first frame %.1f ms (aim: at most %.0f ms)\n",
                 std::chrono::duration<double, std::milli>(firstFrame_.value_or(Clock::duration{})).count(),
                 window ? AIM_START_UP_WINDOW_MS : AIM_START_UP_MS);
    if (!window) PrintLevels(levels, out);
    std::fprintf(out, "bench: peak memory (VmHWM) %.1f MB (aim: at most %.0f MB)\n",
                 static_cast<double>(ProcessStatusKb("VmHWM")) / 1024.0, window ? AIM_PEAK_WINDOW_MB : AIM_PEAK_MB);
    std::fflush(out);
}

void BenchReport::PrintLevels(const std::vector<LevelRecord>& levels, std::FILE* out) const {
    size_t busiest = 0;
    // Lower than a real median, so that the first level becomes the busiest even with a median of
    // 0; on a tie the earlier level stays.
    float busiestMedian = -1;
    double game = 0, steps = 0, loops = 0, loads = 0;
    size_t frames = 0;
    int loadCount = 0;
    for (size_t i = 0; i < levels.size() && i < levels_.size(); ++i) {
        // Sorted in a copy: the samples are kept in frame order and this method is const.
        std::vector<float> sorted = levels_[i].stepMs;
        std::sort(sorted.begin(), sorted.end());
        const float median = Percentile(sorted, 0.5), p99 = Percentile(sorted, 0.99);
        const LevelTimes& t = levels_[i];
        const double g = levels[i].gameSeconds;
        // For example, 60 game seconds in 0.05 s of steps, 0.01 s of them the load, print as 1200x
        // and 1500x.
        std::fprintf(out,
                     "bench: level %d: %.1f game s; %.0fx real time in the engine's frames, %.0fx without the "
                     "%.0f ms scene load, %.0fx with the player's looks; frame median %.3f ms, p99 %.3f ms\n",
                     levels[i].number, g, g / t.stepSeconds, g / (t.stepSeconds - t.loadSeconds),
                     t.loadSeconds * 1000, g / t.loopSeconds, median, p99);
        if (median > busiestMedian) busiestMedian = median, busiest = i;
        game += g, steps += t.stepSeconds, loops += t.loopSeconds, loads += t.loadSeconds;
        frames += t.frames;
        if (t.loadSeconds > 0) ++loadCount;
    }
    if (steps > 0) {
        std::fprintf(out,
                     "bench: %zu levels: %.0f game s in %.2f s of frames: %.0fx real time (aim: at least %.0fx), "
                     "%.0fx without the scene loads, %.0fx with the player's looks\n",
                     levels.size(), game, steps, game / steps, AIM_REAL_TIME, game / (steps - loads), game / loops);
        std::fprintf(out, "bench: frame average %.1f us with the loads, %.1f us with the player's looks\n",
                     steps / static_cast<double>(frames) * 1e6, loops / static_cast<double>(frames) * 1e6);
    }
    // Averaged over the levels that had a load; one without would pull the figure down.
    if (loadCount > 0)
        std::fprintf(out, "bench: level change, the average of %d scene loads, %.1f ms (aim: at most %.0f ms)\n",
                     loadCount, loads * 1000 / loadCount, AIM_LEVEL_CHANGE_MS);
    if (!levels.empty() && busiest < levels_.size()) {
        std::vector<float> sorted = levels_[busiest].stepMs;
        std::sort(sorted.begin(), sorted.end());
        std::fprintf(out,
                     "bench: busiest level %d: frame median %.3f ms (aim: at most %.2f ms), p99 %.3f ms "
                     "(%zu frames, no drawing)\n",
                     levels[busiest].number, Percentile(sorted, 0.5), AIM_FRAME_MEDIAN_MS, Percentile(sorted, 0.99),
                     sorted.size());
    }
}
