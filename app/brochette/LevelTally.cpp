/*
 * Follows the levels of a run from outside the game, by looking at the scene after each frame. A
 * level opens when a game manager is present, is watched until a result button shows, and closes
 * when the scene changes or the game manager is gone. Only levels that showed a result become
 * records. Finish() closes a last level still on its result screen and prints the summary, so it
 * comes after the last AfterFrame().
 */
#include "LevelTally.h"

#include "game/flow/GameManager.h"
#include "game/orders/ChallangeManager.h"
#include "game/player/Player.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const char* const COMPLETE_BUTTON = "continueButton";
const char* const FAIL_BUTTON = "tryAgain";

// Instance ids let two frames be compared without holding on to the objects; empty references are
// skipped.
std::set<uint64_t> CarriedIds(const Player* player) {
    std::set<uint64_t> ids;
    if (player)
        for (const auto& ref : player->_Ingredients)
            if (ref) ids.insert(ref->GetInstanceID());
    return ids;
}

double Megabytes(long kb) { return static_cast<double>(kb) / 1024.0; }

}  // namespace

// For "VmHWM:   51200 kB" it returns 51200. The colon in the prefix keeps a longer field name from
// matching. Returns 0 where the file or the field does not exist.
long ProcessStatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0) {
            std::istringstream value(line.substr(prefix.size()));
            long kb = 0;
            value >> kb;
            return kb;
        }
    return 0;
}

LevelTally::LevelTally(int levels, std::FILE* out) : scene_({COMPLETE_BUTTON, FAIL_BUTTON}), wanted_(levels), out_(out) {}

void LevelTally::AfterFrame(engine::Engine& engine) {
    const bool newScene = scene_.Refresh();
    // Closing comes before the done() test and before Begin(): one frame can end a level and open
    // the next, but the last level wanted opens no other.
    if (open_ && (newScene || !scene_.gameManager())) End(engine);
    if (done() || !scene_.gameManager()) return;
    if (!open_) Begin(engine, *scene_.gameManager());
    Watch(*open_);
}

void LevelTally::Begin(engine::Engine& engine, const GameManager& gm) {
    open_ = Open{};
    open_->record.number = gm.levelCounter;
    open_->startTime = engine.time().time;
    open_->startWall = std::chrono::steady_clock::now();
}

void LevelTally::Watch(Open& level) {
    // The record is frozen at the first result, so what leaves the player afterwards is not
    // counted as lost.
    if (level.hasResult) return;
    const std::set<uint64_t> carried = CarriedIds(scene_.player());
    // Ids of the previous frame that are gone now: from {1, 2, 3} to {2, 3, 4} one is lost, and
    // the new 4 counts for nothing.
    for (uint64_t id : level.carried)
        if (!carried.count(id)) ++level.record.ingredientsLost;
    level.carried = carried;

    const bool completed = scene_.Active(COMPLETE_BUTTON), failed = scene_.Active(FAIL_BUTTON);
    if (!completed && !failed) return;
    level.hasResult = true;
    level.record.completed = completed;
    const GameManager& gm = *scene_.gameManager();
    const ChallangeManager* orders = scene_.orders();
    // Without orders, or with an index outside the list, the result stands and the order lines
    // keep their defaults.
    if (!orders || gm.levelManager < 0 || gm.levelManager >= static_cast<int>(orders->_Challanges.size())) return;
    const auto& lines = orders->_Challanges[static_cast<size_t>(gm.levelManager)]._Challange;
    level.record.orderLines = static_cast<int>(lines.size());
    // A line with 3 of 3 is met, and so is 4 of 3; 2 of 3 is not.
    level.record.orderLinesMet = static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const Challange& c) { return c.count >= c.totalCount; }));
}

void LevelTally::End(engine::Engine& engine) {
    Open level = std::move(*open_);
    open_.reset();
    if (!level.hasResult) return;  // left before it ended: not a level played
    LevelRecord& r = level.record;
    // Runs until the level is closed, so the time on the result screen is included.
    r.gameSeconds = engine.time().time - level.startTime;
    r.wallMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - level.startWall).count();
    records_.push_back(r);
    // The baseline for the memory growth that Finish() prints.
    if (records_.size() == 1) rssAfterFirstKb_ = ProcessStatusKb("VmRSS");
    if (!out_) return;
    std::fprintf(out_, "level %d: %s, order %d/%d lines, %d lost, %.2f game s, %.0f ms\n", r.number,
                 r.completed ? "complete" : "fail", r.orderLinesMet, r.orderLines, r.ingredientsLost, r.gameSeconds,
                 r.wallMilliseconds);
    std::fflush(out_);
}

void LevelTally::Finish(engine::Engine& engine) {
    // A level without a result is dropped here, not recorded as failed.
    if (open_ && open_->hasResult) End(engine);
    open_.reset();
    if (!out_ || records_.empty()) return;
    const auto completed = std::count_if(records_.begin(), records_.end(), [](const LevelRecord& r) { return r.completed; });
    const long end = ProcessStatusKb("VmRSS");
    // Without a baseline the growth prints as 0.
    const long first = rssAfterFirstKb_.value_or(end);
    std::fprintf(out_,
                 "%zu levels: %ld complete, %ld failed; memory %.1f MB after the first level, %.1f MB at the end "
                 "(%+.1f MB), peak %.1f MB\n",
                 records_.size(), static_cast<long>(completed), static_cast<long>(records_.size()) - completed,
                 Megabytes(first), Megabytes(end), Megabytes(end - first), Megabytes(ProcessStatusKb("VmHWM")));
    std::fflush(out_);
}
