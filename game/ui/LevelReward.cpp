/*
 * Pays out a completed level. Award counts ingredients, filled order lines and stars, adds their
 * coins to CoinManager and starts a tween that calls ShowBalance by name. From then on the stored
 * balance is already the new one while the label still runs from the old one. Awake prepares
 * CoinManager before the label first reads it.
 */
#include "game/ui/LevelReward.h"

#include "game/orders/ChallangeManager.h"
#include "game/orders/OrderScore.h"
#include "game/player/Player.h"
#include "utilities/CoinManager.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/tween/Tween.h"

#include <cmath>

using namespace engine;
using TALVOR::CoinManager;

namespace {
const Vector3 kStarPunch{0.4f, 0.4f, 0};
constexpr float kStarGap = 0.15f;
}  // namespace

void LevelReward::Reflect(TypeBuilder& t) {
    t.Field("stars", &LevelReward::stars);
    t.Field("earnedText", &LevelReward::earnedText);
    t.Field("balanceText", &LevelReward::balanceText);
    t.Field("coinsPerIngredient", &LevelReward::coinsPerIngredient);
    t.Field("coinsPerLine", &LevelReward::coinsPerLine);
    t.Field("coinsPerStar", &LevelReward::coinsPerStar);
    t.Field("balanceDelay", &LevelReward::balanceDelay);
    t.Field("balanceTime", &LevelReward::balanceTime);
    t.Method("Award", &LevelReward::Award);
    // The count-up tween names this method in a string, so this name and the one in Award must
    // stay the same.
    t.Method("ShowBalance", &LevelReward::ShowBalance);
}

void LevelReward::Awake() {
    CoinManager::InitCoins();
    ShowBalance(static_cast<float>(CoinManager::Coins));
}

int LevelReward::IngredientsOnSkewer() const {
    const Player* player = Player::Instance();
    return player ? static_cast<int>(player->_Ingredients.size()) : 0;
}

void LevelReward::Award() {
    // Set before the work below, the flag makes a second call return here instead of adding the
    // coins twice.
    if (awarded) return;
    awarded = true;
    ChallangeManager* orders = ChallangeManager::Instance();
    const std::vector<Challange>* order = orders ? orders->CurrentOrder() : nullptr;
    // Stands in for a missing order, so ingredients can still earn coins; it must outlive the
    // reference bound to it.
    const std::vector<Challange> none;
    const std::vector<Challange>& lines = order ? *order : none;
    const int starCount = StarsFor(lines);
    // With 5 ingredients at 2 coins, 2 lines at 10 and 3 stars at 5 this gives 10 + 20 + 15 = 45.
    const int earned =
        IngredientsOnSkewer() * coinsPerIngredient + FilledLines(lines) * coinsPerLine + starCount * coinsPerStar;
    Log::Info(fmt::format("Level reward: {} stars, {} coins", starCount, earned));
    ShowStars(starCount);
    if (earnedText) earnedText->text = "+" + std::to_string(earned);
    // Read before UpdateCoins, or the count-up would start at its own end value.
    const int before = CoinManager::Coins;
    CoinManager::UpdateCoins(earned, TALVOR::CoinOperation::Add);
    ShowBalance(static_cast<float>(before));
    Tween::ValueTo(gameObject(), static_cast<float>(before), static_cast<float>(CoinManager::Coins),
                   {.time = balanceTime, .delay = balanceDelay, .easing = Ease::Linear, .onUpdate = "ShowBalance"});
}

void LevelReward::ShowStars(int count) {
    for (size_t i = 0; i < stars.size() && static_cast<int>(i) < count; ++i) {
        GameObject* star = stars[i].Get();
        // A missing star keeps its time slot: the third still starts at 2 * 0.15 = 0.3 seconds.
        if (!star) continue;
        star->SetActive(true);
        Tween::PunchScale(*star, kStarPunch, {.time = 0.4f, .delay = kStarGap * static_cast<float>(i)});
    }
}

void LevelReward::ShowBalance(float balance) {
    if (balanceText) balanceText->text = std::to_string(std::lround(balance));
}
