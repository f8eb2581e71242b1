// CoinOperation: whether CoinManager::UpdateCoins adds coins to the balance or takes them off.
#pragma once

#include <cstdint>

namespace TALVOR {

enum class CoinOperation : int32_t {
    Add = 0,
    Sub = 1,
};

}  // namespace TALVOR
