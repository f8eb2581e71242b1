#include "utilities/CoinManager.h"

#include "engine/core/PlayerPrefs.h"

namespace TALVOR {

namespace {
constexpr const char* COINS_KEY = "Coins";
}

void CoinManager::InitCoins() { Coins = engine::PlayerPrefs::GetInt(COINS_KEY, 0); }

void CoinManager::UpdateCoins(int amount, CoinOperation coinOperation) {
    switch (coinOperation) {
        case CoinOperation::Add: Coins += amount; break;
        case CoinOperation::Sub: Coins -= amount; break;
    }
    engine::PlayerPrefs::SetInt(COINS_KEY, Coins);
    // A reward must survive the app being killed right after it.
    engine::PlayerPrefs::Save();
}

}  // namespace TALVOR
