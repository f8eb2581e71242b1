#include "SteeringPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

/// Room kept round a thing: across the track, along it, and in height.
struct Margin {
    float across = 0, along = 0, height = 0;
};

/// Grid cells: rows along the track, columns across it (world units).
constexpr float ROW = 0.25f;
constexpr float COLUMN = 0.1f;
/// The stretch planned ahead of the runner.
constexpr float AHEAD = 16.0f;
/// The plan turns no faster than this share of a full deflection, so the runner keeps up with it.
constexpr float STEERING_SHARE = 0.75f;
/// Without walls in sight the plan keeps this close to where the runner is.
constexpr float OPEN_REACH = 5.0f;

// What the runner earns by touching an ingredient (spread over the rows where it can).
constexpr float WANTED = 40;     // a kind that the order still wants
constexpr float SPARE = 8;       // a kind of the order, beyond what it wants
constexpr float FIRST = 8;       // anything, while the skewer is empty: an empty skewer fails
constexpr float ANY = 1;
// What a row costs where the runner would touch something.
constexpr float HAZARD = 300;
constexpr float FORK_SIGHT = 300;
constexpr float DROP = 1e4f;
constexpr float DROP_EDGE = 40;
/// The skewer over a drop: an ingredient swelling as it is taken can reach down into it.
constexpr float SKEWER_OVER_DROP = 500;
constexpr float SOLID = 1e4f;
/// Per column of sideways change from one row to the next: a steady hand.
constexpr float TURN = 0.3f;
// Room kept round things: the physics steps further than a row at a time, and its volumes
// touch a little before they meet.
constexpr Margin HAZARD_ROOM{0.15f, 0.25f, 0};
constexpr Margin DROP_ROOM{0.1f, 0.25f, 0};
constexpr Margin DROP_EDGE_ROOM{0.4f, 0.25f, 0};
constexpr Margin SKEWER_DROP_ROOM{0.4f, 0.25f, 0.4f};
constexpr Margin SOLID_ROOM{0.05f, 0, 0};
/// Along the track, a fork looks across from a little before where it stands.
constexpr float FORK_SIGHT_BEFORE = 2.0f;
constexpr float FORK_SIGHT_AFTER = 0.5f;

/// Where the runner's centre may be for one of its volumes to touch a thing.
struct Window {
    float xlo, xhi, zlo, zhi;
};

class Grid {
public:
    Grid(float x0, int columns, float z0, int rows)
        : x0_(x0), z0_(z0), columns_(columns), rows_(rows), cost_(static_cast<size_t>(columns * rows), 0.0f) {}

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float X(int c) const { return x0_ + static_cast<float>(c) * COLUMN; }
    float Z(int r) const { return z0_ + static_cast<float>(r) * ROW; }
    float& Cost(int r, int c) { return cost_[static_cast<size_t>(r * columns_ + c)]; }
    int NearestColumn(float x) const {
        return std::clamp(static_cast<int>(std::lround((x - x0_) / COLUMN)), 0, columns_ - 1);
    }

    /// Adds `value` to every place where one of `windows` holds; spread over the rows it holds
    /// in when `spread` (a thing earned once), else on each of them (a thing to keep out of).
    void Price(const std::vector<Window>& windows, float value, bool spread) {
        if (windows.empty()) return;
        float zlo = windows[0].zlo, zhi = windows[0].zhi;
        for (const Window& w : windows) zlo = std::min(zlo, w.zlo), zhi = std::max(zhi, w.zhi);
        const int r0 = std::max(0, static_cast<int>(std::ceil((zlo - z0_) / ROW)));
        const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor((zhi - z0_) / ROW)));
        if (r0 > r1) return;
        const float perRow = spread ? value / static_cast<float>(r1 - r0 + 1) : value;
        for (int r = r0; r <= r1; ++r) {
            const float z = Z(r);
            float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
            for (const Window& w : windows)
                if (z >= w.zlo && z <= w.zhi) lo = std::min(lo, w.xlo), hi = std::max(hi, w.xhi);
            if (lo >= hi) continue;
            // Strictly inside: a volume that only meets the thing's face does not touch it.
            const int c0 = std::max(0, static_cast<int>(std::floor((lo - x0_) / COLUMN)) + 1);
            const int c1 = std::min(columns_ - 1, static_cast<int>(std::ceil((hi - x0_) / COLUMN)) - 1);
            for (int c = c0; c <= c1; ++c) Cost(r, c) += perRow;
        }
    }

private:
    float x0_, z0_;
    int columns_, rows_;
    std::vector<float> cost_;
};

/// The windows in which any of `volumes` (relative to the runner) would come within `margin` of
/// `thing`; `out` is one list kept for every thing priced, as a look prices hundreds.
const std::vector<Window>& Touching(std::vector<Window>& out, const std::vector<Bounds>& volumes, const Bounds& thing,
                                    Margin margin = {}) {
    out.clear();
    for (const Bounds& v : volumes)
        if (v.OverlapsHeight(thing, margin.height))
            out.push_back({thing.min.x - margin.across - v.max.x, thing.max.x + margin.across - v.min.x,
                           thing.min.z - margin.along - v.max.z, thing.max.z + margin.along - v.min.z});
    return out;
}

bool Ordered(const LevelView& view, IngredientType kind) {
    return std::find(view.ordered.begin(), view.ordered.end(), kind) != view.ordered.end();
}

float Worth(const LevelView& view, IngredientType kind) {
    const auto wanted = view.wanted.find(kind);
    if (wanted != view.wanted.end() && wanted->second > 0) return WANTED;
    if (Ordered(view, kind)) return SPARE;
    return view.runner.carried == 0 ? FIRST : ANY;
}

/// The x range the runner's centre can take between the walls beside it.
std::pair<float, float> OpenAcross(const LevelView& view, const Bounds& body) {
    const float x = view.runner.position.x, z = view.runner.position.z;
    float left = x - OPEN_REACH, right = x + OPEN_REACH;
    for (const Bounds& s : view.solids) {
        if (s.max.z < z || s.min.z > z + AHEAD) continue;
        if (s.max.x <= x + body.min.x) left = std::max(left, s.max.x - body.min.x);
        else if (s.min.x >= x + body.max.x) right = std::min(right, s.min.x - body.max.x);
    }
    return {left, right};
}

void PriceEverything(const LevelView& view, Grid& grid) {
    const RunnerView& runner = view.runner;
    std::vector<Bounds> all = runner.body;
    all.insert(all.end(), runner.skewer.begin(), runner.skewer.end());
    std::vector<Window> w;
    for (const WaitingIngredient& ing : view.ingredients)
        grid.Price(Touching(w, all, ing.bounds), -Worth(view, ing.kind), true);
    for (const Bounds& h : view.hazards) grid.Price(Touching(w, all, h, HAZARD_ROOM), HAZARD, false);
    for (const Bounds& d : view.drops) {
        grid.Price(Touching(w, runner.body, d, DROP_ROOM), DROP, false);
        grid.Price(Touching(w, runner.body, d, DROP_EDGE_ROOM), DROP_EDGE, false);
        grid.Price(Touching(w, runner.skewer, d, SKEWER_DROP_ROOM), SKEWER_OVER_DROP, false);
    }
    for (const Bounds& s : view.solids) grid.Price(Touching(w, runner.body, s, SOLID_ROOM), SOLID, false);

    const Bounds body = runner.Hull();
    const float width = grid.X(grid.columns() - 1) - grid.X(0) + COLUMN;
    for (const Bounds& f : view.forks) {
        grid.Price(Touching(w, all, f, HAZARD_ROOM), HAZARD, false);
        // A fork strikes at a runner it sees across the track: the nearer its side, the surer.
        const float side = (f.min.x + f.max.x) / 2;
        const float zlo = f.min.z - FORK_SIGHT_BEFORE - body.max.z, zhi = f.max.z + FORK_SIGHT_AFTER - body.min.z;
        for (int r = 0; r < grid.rows(); ++r) {
            if (grid.Z(r) < zlo || grid.Z(r) > zhi) continue;
            for (int c = 0; c < grid.columns(); ++c)
                grid.Cost(r, c) += FORK_SIGHT * std::max(0.0f, 1.0f - std::abs(grid.X(c) - side) / width);
        }
    }
}

constexpr float NONE = std::numeric_limits<float>::infinity();

/// Each column's cheapest predecessor in the row before, for the columns lo to hi: its price and
/// the columns turned to come from it. `before` holds the row before's prices, with as many
/// columns that cannot be come from (NONE) on either side as a turn can cross. TURNS is the
/// most columns a turn crosses when known at compile time (else -1, and `turns` says): the
/// offsets then unroll and the columns run as vector code. The offsets are taken in rising
/// order and only a cheaper one replaces the one kept, so the leftmost of equally cheap
/// predecessors is taken.
template <int TURNS>
void CheapestPredecessors(const float* before, const float* turnPrice, int turns, int lo, int hi, float* price,
                          int* turned) {
    const int most = TURNS >= 0 ? TURNS : turns;
    for (int c = lo; c <= hi; ++c) {
        float cheapest = NONE;
        int turn = 0;
        for (int k = -most; k <= most; ++k) {
            const float total = before[c + k] + turnPrice[k < 0 ? -k : k];
            // All ones where cheaper: selecting with masks leaves the loop without branches.
            const int cheaper = -static_cast<int>(total < cheapest);
            cheapest = cheaper ? total : cheapest;
            turn = (turn & ~cheaper) | (k & cheaper);
        }
        price[c] = cheapest;
        turned[c] = turn;
    }
}

/// The cheapest way through the grid from `start` in row 0; the column it takes at row `at`.
int CheapestWay(Grid& grid, int start, int maxTurn, int at) {
    const int rows = grid.rows(), columns = grid.columns();
    // The way's price to each column of the row before, padded for CheapestPredecessors; columns
    // not yet reached stay NONE too.
    const size_t pad = static_cast<size_t>(maxTurn);
    std::vector<float> best(static_cast<size_t>(columns) + 2 * pad, NONE);
    std::vector<float> cheapest(static_cast<size_t>(columns));
    std::vector<int> turned(static_cast<size_t>(columns));
    std::vector<int> from(static_cast<size_t>(rows * columns), start);
    std::vector<float> turnPrice(static_cast<size_t>(maxTurn) + 1);
    for (int k = 0; k <= maxTurn; ++k) turnPrice[static_cast<size_t>(k)] = TURN * static_cast<float>(k);
    using Predecessors = void (*)(const float*, const float*, int, int, int, float*, int*);
    constexpr Predecessors UNROLLED[] = {&CheapestPredecessors<0>, &CheapestPredecessors<1>,
                                         &CheapestPredecessors<2>, &CheapestPredecessors<3>};
    const Predecessors predecessors = maxTurn < 4 ? UNROLLED[maxTurn] : &CheapestPredecessors<-1>;
    best[pad + static_cast<size_t>(start)] = grid.Cost(0, start);
    // The columns the way can have reached by the row: the others cannot be come from.
    int reachedLo = start, reachedHi = start;
    for (int r = 1; r < rows; ++r) {
        const int lo = std::max(0, reachedLo - maxTurn), hi = std::min(columns - 1, reachedHi + maxTurn);
        predecessors(best.data() + pad, turnPrice.data(), maxTurn, lo, hi, cheapest.data(), turned.data());
        for (int c = lo; c <= hi; ++c) {
            best[pad + static_cast<size_t>(c)] = cheapest[static_cast<size_t>(c)] + grid.Cost(r, c);
            from[static_cast<size_t>(r * columns + c)] = c + turned[static_cast<size_t>(c)];
        }
        reachedLo = lo, reachedHi = hi;
    }
    const auto last = best.begin() + static_cast<std::ptrdiff_t>(pad);
    int c = static_cast<int>(std::min_element(last, last + columns) - last);
    for (int r = rows - 1; r > at; --r) c = from[static_cast<size_t>(r * columns + c)];
    return c;
}

}  // namespace

SteeringAim PlanSteering(const LevelView& view) {
    const RunnerView& runner = view.runner;
    const Bounds body = runner.Hull();
    const SteeringAim straight{runner.position.x, ROW};
    if (body.empty() || runner.steerSpeed <= 0) return straight;
    const auto [left, right] = OpenAcross(view, body);
    const int columns = static_cast<int>((right - left) / COLUMN) + 1;
    const float ahead = std::min(AHEAD, view.finishZ - runner.position.z);
    const int rows = static_cast<int>(ahead / ROW) + 1;
    if (columns < 2 || rows < 2) return straight;

    Grid grid(left, columns, runner.position.z, rows);
    PriceEverything(view, grid);
    const float turnPerRow = runner.runSpeed > 0 ? ROW * runner.steerSpeed * STEERING_SHARE / runner.runSpeed : AHEAD;
    const int maxTurn = std::clamp(static_cast<int>(turnPerRow / COLUMN), 0, columns);
    // The next row: the way is followed closely, so that it never cuts a corner round a drop.
    return {grid.X(CheapestWay(grid, grid.NearestColumn(runner.position.x), maxTurn, 1)), ROW};
}
