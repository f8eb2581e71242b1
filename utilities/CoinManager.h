// CoinManager: the player's coin balance, kept for the run of the program and stored under the
// setting "Coins". Spending more than it holds leaves it negative; at the ends of the 32-bit
// range it stays put (with a warning line) rather than wrapping round.
#pragma once

#include "utilities/CoinOperation.h"

namespace TALVOR {

class CoinManager {
public:
    CoinManager() = delete;

    /// The balance; 0 until InitCoins has read the stored one.
    static inline int Coins = 0;

    /// Reads the stored balance (0 when none is stored).
    static void InitCoins();
    /// Adds (Add) or subtracts (Sub) `amount`; any other operation leaves the balance as it is.
    /// In every case the balance is stored and the stored settings are written out at once.
    static void UpdateCoins(int amount, CoinOperation coinOperation);
};

}  // namespace TALVOR
