// CoinSimulationType: the three patterns of CoinAnimator's coin flight.
#pragma once

#include <cstdint>

namespace TALVOR {

enum class CoinSimulationType : int32_t {
    /// Coins leave one after another from a fixed origin.
    Linear = 0,
    /// Coins gather at random places, then fly together.
    Crowd = 1,
    /// Coins appear at random places one after another and each flies off after a delay.
    Both = 2,
};

}  // namespace TALVOR
