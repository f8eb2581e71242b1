#include "BenchReport.h"

#include <algorithm>
#include <thread>

namespace {

/// The value below which `share` of the sorted samples lie.
float Percentile(const std::vector<float>& sorted, double share) {
    if (sorted.empty()) return 0;
    const auto i = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

}  // namespace

void BenchReport::Frame(size_t level, double stepSeconds, double loopSeconds, bool sceneLoaded) {
    if (levels_.size() <= level) levels_.resize(level + 1);
    LevelTimes& t = levels_[level];
    t.stepSeconds += stepSeconds;
    t.loopSeconds += loopSeconds;
    if (sceneLoaded) t.loadSeconds += stepSeconds;
    else t.stepMs.push_back(static_cast<float>(stepSeconds * 1000));
}

void BenchReport::Print(const std::vector<LevelRecord>& levels, bool window, std::FILE* out) const {
    std::fprintf(out, "bench: %u cores; %s\n", std::thread::hardware_concurrency(), window ? "window" : "headless");
    std::fprintf(out, "bench: start-up to the end of the first frame %.1f ms\n",
                 std::chrono::duration<double, std::milli>(firstFrame_.value_or(Clock::duration{})).count());
    if (!window) {
        size_t busiest = 0;
        float busiestMedian = -1;
        double game = 0, steps = 0, loops = 0, loads = 0;
        for (size_t i = 0; i < levels.size() && i < levels_.size(); ++i) {
            std::vector<float> sorted = levels_[i].stepMs;
            std::sort(sorted.begin(), sorted.end());
            const float median = Percentile(sorted, 0.5), p99 = Percentile(sorted, 0.99);
            const LevelTimes& t = levels_[i];
            const double g = levels[i].gameSeconds;
            std::fprintf(out,
                         "bench: level %d: %.1f game s; %.0fx real time in the engine's frames, %.0fx without the "
                         "%.0f ms scene load, %.0fx with the player's looks; frame median %.3f ms, p99 %.3f ms\n",
                         levels[i].number, g, g / t.stepSeconds, g / (t.stepSeconds - t.loadSeconds),
                         t.loadSeconds * 1000, g / t.loopSeconds, median, p99);
            if (median > busiestMedian) busiestMedian = median, busiest = i;
            game += g, steps += t.stepSeconds, loops += t.loopSeconds, loads += t.loadSeconds;
        }
        if (steps > 0)
            std::fprintf(out,
                         "bench: %zu levels: %.0f game s in %.2f s of frames: %.0fx real time, %.0fx without the "
                         "scene loads, %.0fx with the player's looks\n",
                         levels.size(), game, steps, game / steps, game / (steps - loads), game / loops);
        if (!levels.empty() && busiest < levels_.size()) {
            std::vector<float> sorted = levels_[busiest].stepMs;
            std::sort(sorted.begin(), sorted.end());
            std::fprintf(out, "bench: busiest level %d: frame median %.3f ms, p99 %.3f ms (%zu frames, no drawing)\n",
                         levels[busiest].number, Percentile(sorted, 0.5), Percentile(sorted, 0.99), sorted.size());
        }
    }
    std::fprintf(out, "bench: peak memory %.1f MB (VmHWM)\n", static_cast<double>(ProcessStatusKb("VmHWM")) / 1024.0);
    std::fflush(out);
}
