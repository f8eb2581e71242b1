// LevelReward: what a completed level earns, shown on the level-complete screen. The stars come
// from the order as the run left it; the coins from the ingredients on the skewer, the order
// lines filled and the stars. The coins are added to the stored balance at once, and the
// balance label counts up to it while the screen's coin animation flies them in.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <vector>

class LevelReward : public engine::Component {
    ENGINE_COMPONENT(LevelReward, "LevelReward", engine::Component)
public:
    static void Reflect(engine::TypeBuilder& t);

    /// Reads the stored balance into the balance label.
    void Awake() override;

    /// Works out, shows and stores the reward of the level just completed; once per scene load.
    void Award();
    /// The balance label's per-update callback: the balance, rounded to whole coins.
    void ShowBalance(float balance);

private:
    void ShowStars(int count);
    int IngredientsOnSkewer() const;

    /// The lit stars, first to third; the first `count` of them are shown.
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Ref<engine::Text> earnedText;
    engine::Ref<engine::Text> balanceText;
    int coinsPerIngredient = 0;
    int coinsPerLine = 0;
    int coinsPerStar = 0;
    /// Seconds from the award until the flying coins reach the balance, and of its count-up.
    float balanceDelay = 0;
    float balanceTime = 0;
    bool awarded = false;
};
