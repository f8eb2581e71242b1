/*
 * Tests level designs against the rules of play and gathers a line of text for each breach it
 * finds. CheckLevel runs separate checks that share only the list they append to, so their order
 * decides nothing but the order of the lines. The search for a way through sweeps forward in z,
 * carrying the spans of x the runner's centre can occupy. ReachableAtFinish looks at the last step
 * of that sweep, and WinningPath walks the same steps backwards to pick one x for each.
 * CheckLevelTable adds the rules about the set of levels as a whole.
 */
#include "app/scenegen/LevelCheck.h"

#include "app/scenegen/LevelGeometry.h"
#include "game/flow/LevelWalk.h"
#include "game/orders/OrderLimits.h"
#include "game/ui/UnlockPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace scenegen {

namespace {

using Span = std::pair<float, float>;

/// How many more of each wanted kind a level places than its order asks for, at least.
constexpr int ORDER_MARGIN = 2;
/// The rolling entry and exit must be this far apart for the game's 0.65 s debounce to part them.
constexpr float ROLLING_SECONDS = 0.65f;
// Together the two ask for 0.65 * 1.3 = 0.845 s of running, so a section that only just meets the
// debounce is still reported.
constexpr float ROLLING_SAFETY = 1.3f;

// Strict at both ends: intervals that merely touch, such as 0 to 1 and 1 to 2, do not overlap.
bool Overlaps(Interval a, Interval b) { return a.from < b.to && b.from < a.to; }

// Compares each pair of spans. Overlapping spans in `a` are not merged, so the result may cover a
// point twice.
std::vector<Span> Intersect(const std::vector<Span>& a, const std::vector<Span>& b) {
    std::vector<Span> out;
    for (const Span& x : a)
        for (const Span& y : b) {
            const float lo = std::max(x.first, y.first), hi = std::min(x.second, y.second);
            // A span of one point counts. The sweep starts from {0, 0}, which a strict test would
            // drop, leaving no level with a way through.
            if (lo <= hi) out.push_back({lo, hi});
        }
    return out;
}

/// Where the runner's centre may be at `z` without its volume touching a drop or a wall.
std::vector<Span> Allowed(const std::vector<FallBox>& falls, float z) {
    const float wall = TRACK_HALF_WIDTH - RUNNER_HALF_WIDTH;
    std::vector<Span> allowed{{-wall, wall}};
    const Interval body{z - RUNNER_HALF_DEPTH, z + RUNNER_HALF_DEPTH};
    for (const FallBox& f : falls) {
        if (!Overlaps(body, f.along)) continue;
        // Widening the drop by half the runner's width lets the rest of the search treat the
        // runner as a point.
        const float lo = f.across.from - RUNNER_HALF_WIDTH, hi = f.across.to + RUNNER_HALF_WIDTH;
        std::vector<Span> next;
        for (const Span& s : allowed) {
            // Keeps what lies left and right of the drop: -2 to 2 with a widened drop of -0.5 to
            // 0.5 leaves -2 to -0.5 and 0.5 to 2. A span wholly inside the drop leaves nothing.
            if (s.first < lo) next.push_back({s.first, std::min(s.second, lo)});
            if (s.second > hi) next.push_back({std::max(s.first, hi), s.second});
        }
        allowed = next;
    }
    return allowed;
}

// The result may reach past the walls or into a drop; ReachableSteps cuts it back by intersecting
// it with Allowed.
std::vector<Span> Expand(const std::vector<Span>& spans, float by) {
    std::vector<Span> out;
    for (const Span& s : spans) out.push_back({s.first - by, s.second + by});
    return out;
}

// A kind that is not placed has no entry, so readers of the map look it up with find.
std::map<Kind, int> PlacedCounts(const LevelDesign& level) {
    std::map<Kind, int> counts;
    for (const PlacedIngredient& p : PlacedIngredients(level)) counts[p.kind]++;
    return counts;
}

bool OnHand(const std::vector<Kind>& kinds, Kind k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); }

void CheckOrder(const LevelDesign& level, int index, std::vector<std::string>& problems) {
    if (level.order.empty() || level.order.size() > static_cast<size_t>(kMaxOrderLines))
        problems.push_back(fmt::format("the order has {} lines; one to {} are shown", level.order.size(), kMaxOrderLines));
    const std::map<Kind, int> placed = PlacedCounts(level);
    for (const OrderLine& line : level.order) {
        if (line.count < 1) problems.push_back(fmt::format("the order wants {} of {}", line.count, KindName(line.kind)));
        const auto it = placed.find(line.kind);
        const int have = it == placed.end() ? 0 : it->second;
        // An order for 3 needs 3 + 2 = 5 placed; with 4 it is reported.
        if (have < line.count + ORDER_MARGIN)
            problems.push_back(fmt::format("the order wants {} {} but the level places {}", line.count, KindName(line.kind), have));
    }
    const std::vector<Kind> onHand = KindsOnHand(index);
    for (const auto& [kind, count] : placed)
        if (!OnHand(onHand, kind)) problems.push_back(fmt::format("{} is not unlocked yet", KindName(kind)));
}

/// What a level unlocks is wanted at once: the next level's order asks for it.
void CheckUnlockOrdered(const LevelDesign& level, int index, std::vector<std::string>& problems) {
    const auto& unlocks = UnlockOrder();
    // Index 0 has no level before it. With seven unlocks, index 1 looks at the first and index 7
    // at the last; later levels have nothing new to ask for.
    if (index < 1 || index > static_cast<int>(unlocks.size())) return;
    const Kind unlocked = unlocks[static_cast<size_t>(index - 1)];
    if (std::none_of(level.order.begin(), level.order.end(), [&](const OrderLine& l) { return l.kind == unlocked; }))
        problems.push_back(fmt::format("the order does not ask for {}, unlocked by the level before", KindName(unlocked)));
}

void CheckGentle(const LevelDesign& level, std::vector<std::string>& problems) {
    if (!PlacedHazards(level).empty()) problems.push_back("a gentle level holds hazards");
    for (const Stretch& s : FloorStretches(level))
        if (!Gaps(s.solid).empty()) {
            problems.push_back("a gentle level has a drop");
            // One line is enough, however many stretches have gaps.
            break;
        }
}

void CheckRolling(const LevelDesign& level, std::vector<std::string>& problems) {
    // Seconds times speed gives a length along z, the unit of the span's entry and exit.
    const float least = ROLLING_SECONDS * RUNNER_SPEED * ROLLING_SAFETY;
    for (const RollingSpan& r : RollingSpans(level))
        if (r.exit - r.entry < least)
            problems.push_back(fmt::format("the rolling section at z {} is {} long; its ends need {} between them", r.entry,
                                           r.exit - r.entry, least));
}

void CheckIngredientsOnFloor(const LevelDesign& level, std::vector<std::string>& problems) {
    const std::vector<Stretch> stretches = FloorStretches(level);
    for (const PlacedIngredient& p : PlacedIngredients(level)) {
        bool supported = false;
        for (const Stretch& s : stretches) {
            // Both ends are included, so an ingredient on the seam of two stretches may be held by
            // either.
            if (p.position.z < s.z0 || p.position.z > s.z1) continue;
            // The floor is drawn in by FALL_MARGIN at each edge, so a piece narrower than twice
            // the margin supports nothing.
            for (const Interval& i : s.solid) supported |= p.position.x >= i.from + FALL_MARGIN && p.position.x <= i.to - FALL_MARGIN;
        }
        if (!supported)
            problems.push_back(fmt::format("a {} at ({}, {}) is over a drop", KindName(p.kind), p.position.x, p.position.z));
    }
}

void CheckForks(const LevelDesign& level, std::vector<std::string>& problems) {
    // A fork's ray runs across the track just before it; anything in its way blinds it.
    const std::vector<PlacedHazard> hazards = PlacedHazards(level);
    for (const PlacedHazard& f : hazards) {
        // Only the distance along z counts below, whatever the x, because the ray crosses the
        // track.
        if (f.type != ItemType::Fork) continue;
        for (const PlacedIngredient& p : PlacedIngredients(level))
            if (std::abs(p.position.z - f.position.z) < 2.0f)
                problems.push_back(fmt::format("a {} at z {} stands in the way of the fork at z {}", KindName(p.kind), p.position.z, f.position.z));
        // Comparing addresses keeps the fork from reporting itself, which works only while both
        // loops hold references into the same vector. Two forks too close together are reported
        // once from each side.
        for (const PlacedHazard& h : hazards)
            if (&h != &f && std::abs(h.position.z - f.position.z) < 2.5f)
                problems.push_back(fmt::format("a hazard at z {} stands in the way of the fork at z {}", h.position.z, f.position.z));
    }
}

void CheckWantedAreClear(const LevelDesign& level, std::vector<std::string>& problems) {
    for (const PlacedIngredient& p : PlacedIngredients(level)) {
        const bool wanted = std::any_of(level.order.begin(), level.order.end(), [&](const OrderLine& l) { return l.kind == p.kind; });
        if (!wanted) continue;
        for (const PlacedHazard& h : PlacedHazards(level)) {
            // A hazard across -1 to 1 and along 20 to 21 keeps wanted ingredients out of x -1.8 to
            // 1.8 and z 17 to 24, the borders themselves being allowed.
            const Interval across{h.across.from - 0.8f, h.across.to + 0.8f};
            const Interval along{h.along.from - 3.0f, h.along.to + 3.0f};
            if (p.position.x > across.from && p.position.x < across.to && p.position.z > along.from && p.position.z < along.to)
                problems.push_back(fmt::format("a wanted {} at ({}, {}) lies in the way of a hazard", KindName(p.kind), p.position.x, p.position.z));
        }
    }
}

/// Where the runner can be at each PATH_STEP from the start, sweeping forward.
std::vector<std::vector<Span>> ReachableSteps(const LevelDesign& level) {
    const std::vector<FallBox> falls = FallVolumes(level);
    // The furthest sideways move in one step: the time the runner takes to cover PATH_STEP, times
    // the steering speed, times the share a player is assumed to use.
    const float drift = PATH_STEP * RUNNER_STEER_SPEED / RUNNER_SPEED * STEERING_SHARE;
    // Rounded down, so the last step may lie short of the finish by less than one PATH_STEP.
    const int steps = static_cast<int>(FinishZ(level) / PATH_STEP);
    std::vector<std::vector<Span>> reach{Intersect({{0, 0}}, Allowed(falls, 0))};
    // Stops at the first step that cannot be reached but leaves its empty list at the back; that
    // is how callers learn there is no way through.
    for (int i = 1; i <= steps && !reach.back().empty(); ++i)
        reach.push_back(Intersect(Expand(reach.back(), drift), Allowed(falls, float(i) * PATH_STEP)));
    return reach;
}

}  // namespace

std::vector<Span> ReachableAtFinish(const LevelDesign& level) { return ReachableSteps(level).back(); }

std::vector<float> WinningPath(const LevelDesign& level) {
    const std::vector<std::vector<Span>> reach = ReachableSteps(level);
    if (reach.back().empty()) return {};
    // Must equal the drift in ReachableSteps; a smaller one here could leave a step with no point
    // that reaches the next.
    const float drift = PATH_STEP * RUNNER_STEER_SPEED / RUNNER_SPEED * STEERING_SHARE;
    std::vector<float> path(reach.size());
    // Backwards from the finish: at each step the point from which the next one can be reached
    // that moves least, kept a little off the edges of the open track, as a player would steer.
    constexpr float EDGE = 0.4f;
    float next = (reach.back().front().first + reach.back().front().second) / 2;
    for (size_t i = reach.size(); i-- > 0;) {
        // Without a span in reach the path would simply keep the x of the step after it.
        float best = next, bestDistance = 1e9f;
        for (const Span& open : reach[i]) {
            const float lo = std::max(open.first, next - drift), hi = std::min(open.second, next + drift);
            // Also needed for std::clamp below, which is undefined when its lower bound exceeds
            // its upper one.
            if (lo > hi) continue;
            const float inner = open.second - open.first > 2 * EDGE ? std::clamp(next, open.first + EDGE, open.second - EDGE)
                                                                     : (open.first + open.second) / 2;
            // Reaching the next point outranks keeping off the edge. With a span of -1 to 2, next
            // at 1.9 and a drift of 0.1, inner is 1.6 but x becomes 1.8.
            const float x = std::clamp(inner, lo, hi);
            if (std::abs(x - next) < bestDistance) bestDistance = std::abs(x - next), best = x;
        }
        path[i] = best;
        next = best;
    }
    return path;
}

std::vector<std::string> CheckLevel(const LevelDesign& level, int index) {
    std::vector<std::string> problems;
    CheckOrder(level, index, problems);
    CheckUnlockOrdered(level, index, problems);
    if (index < FIRST_HAZARD_LEVEL) CheckGentle(level, problems);
    if (index < FIRST_CROWDED_LEVEL) CheckWantedAreClear(level, problems);
    CheckRolling(level, problems);
    CheckIngredientsOnFloor(level, problems);
    CheckForks(level, problems);
    if (ReachableAtFinish(level).empty()) problems.push_back("no way through to the finish without falling");
    // Done last, so that the checks need not name the level; index 2 reads as "level 3".
    for (std::string& p : problems) p = fmt::format("level {}: {}", index + 1, p);
    return problems;
}

std::vector<std::string> CheckLevelTable(const LevelsRead& read) {
    const std::vector<LevelDesign>& table = read.levels;
    std::vector<std::string> problems;
    // The game walks back to an earlier level after the last one, which must come before it.
    if (table.size() <= static_cast<size_t>(kFirstRepeatedLevel))
        problems.push_back(fmt::format("the game needs at least {} levels", kFirstRepeatedLevel + 1));
    // Completing each level up to the last with an unlock shows the kind it unlocks.
    if (UnlockOrder().size() != static_cast<size_t>(kLastLevelWithUnlock))
        problems.push_back(fmt::format("the unlock order holds {} kinds; levels 1 to {} unlock one each",
                                       UnlockOrder().size(), kLastLevelWithUnlock));
    // Relies on files[i] naming the file of levels[i]; ReadLevelFolder fills and clears the two
    // lists together.
    for (size_t i = 0; i < table.size(); ++i)
        for (const std::string& p : CheckLevel(table[i], static_cast<int>(i))) problems.push_back(read.files[i] + ": " + p);
    return problems;
}

}  // namespace scenegen
