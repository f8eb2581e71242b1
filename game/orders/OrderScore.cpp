#include "game/orders/OrderScore.h"

#include "game/orders/OrderLimits.h"

#include <algorithm>

int FilledLines(const std::vector<Challange>& order) {
    return static_cast<int>(
        std::count_if(order.begin(), order.end(), [](const Challange& c) { return c.count >= c.totalCount; }));
}

int StarsFor(const std::vector<Challange>& order) {
    if (FilledLines(order) == static_cast<int>(order.size())) return kMaxStars;
    // Losses can take a line's count below zero and a filled line stops counting: each line adds
    // what it holds of what it wants, no less than none and no more than all.
    long long wanted = 0, held = 0;
    for (const Challange& c : order) {
        wanted += std::max(c.totalCount, 0);
        held += std::clamp(c.count, 0, std::max(c.totalCount, 0));
    }
    return 2 * held > wanted ? 2 : 1;
}
