/*
 * Decides which ingredient kinds a level may use: a fixed list of starters, then one more for each
 * level before it until the unlocks run out.
 */
#include "app/scenegen/LevelDesign.h"

namespace scenegen {

// ---- unlocks ------------------------------------------------------------------------------------

const std::vector<Kind>& StarterKinds() {
    static const std::vector<Kind> kinds = {Kind::Tomato, Kind::Cheese, Kind::Cucumber, Kind::Onion, Kind::Capsicum, Kind::Potato};
    return kinds;
}

const std::vector<Kind>& UnlockOrder() {
    static const std::vector<Kind> kinds = {Kind::CircleSausage, Kind::Meat, Kind::Paneer, Kind::Bacon,
                                            Kind::Cutlet, Kind::Pork, Kind::ShapeSausage};
    return kinds;
}

std::vector<Kind> KindsOnHand(int levelIndex) {
    // A copy, so the shared list stays unchanged. Index 0 gets the starters alone, and index 2
    // adds CircleSausage and Meat.
    std::vector<Kind> kinds = StarterKinds();
    const auto& unlocks = UnlockOrder();
    for (int i = 0; i < levelIndex && i < static_cast<int>(unlocks.size()); ++i) kinds.push_back(unlocks[static_cast<size_t>(i)]);
    return kinds;
}

}  // namespace scenegen
