#include "utilities/CoinManager.h"

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"

#include <limits>

namespace TALVOR {

namespace {
constexpr const char* COINS_KEY = "Coins";

/// `balance` changed by `amount`, held at the ends of the 32-bit range instead of wrapping.
int Changed(int balance, int amount, CoinOperation coinOperation) {
    int result = balance;
    bool overflow = false;
    switch (coinOperation) {
        case CoinOperation::Add: overflow = __builtin_add_overflow(balance, amount, &result); break;
        case CoinOperation::Sub: overflow = __builtin_sub_overflow(balance, amount, &result); break;
    }
    if (!overflow) return result;
    const bool up = (coinOperation == CoinOperation::Add) == (amount > 0);
    result = up ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    engine::Log::Warning(fmt::format("The coin balance {} cannot {} {}; it is held at {}.", balance,
                                     coinOperation == CoinOperation::Add ? "add" : "subtract", amount, result));
    return result;
}
}  // namespace

void CoinManager::InitCoins() { Coins = engine::PlayerPrefs::GetInt(COINS_KEY, 0); }

void CoinManager::UpdateCoins(int amount, CoinOperation coinOperation) {
    Coins = Changed(Coins, amount, coinOperation);
    engine::PlayerPrefs::SetInt(COINS_KEY, Coins);
    // A reward must survive the app being killed right after it.
    engine::PlayerPrefs::Save();
}

}  // namespace TALVOR
