/*
 * Checks the static coin balance against the stored preferences: how it is read at the start,
 * changed, clamped and saved. The balance outlives a single test, so each test sets it through
 * InitCoins or directly before using it.
 */
#include "support/TestContext.h"
#include "utilities/CoinManager.h"

#include "engine/core/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;
using TALVOR::CoinManager;
using TALVOR::CoinOperation;

namespace {

struct CoinManagerTest : ::testing::Test {
    testing_support::TestContext ctx;
    /// What a fresh run of the app would read from the settings file.
    int StoredOnDisk(const std::string& key) {
        // Opens a second store on the same file, so values still held only in memory don't show.
        // The default of -1000 marks a missing key and matches no balance expected here.
        return PlayerPrefsStore(ctx.engine().prefs().file()).GetInt(key, -1000);
    }
};

}  // namespace

TEST_F(CoinManagerTest, BalanceStartsFromTheStoredOneOrZero) {
    // A leftover value shows that InitCoins overwrites the balance with 0 when no key exists.
    CoinManager::Coins = 42;
    CoinManager::InitCoins();
    EXPECT_EQ(CoinManager::Coins, 0) << "nothing stored yet";
    PlayerPrefs::SetInt("Coins", 3);
    CoinManager::InitCoins();
    EXPECT_EQ(CoinManager::Coins, 3);
}

TEST_F(CoinManagerTest, UpdatesAreWrittenOutAtOnceAndMayGoNegative) {
    PlayerPrefs::SetInt("Coins", 3);
    CoinManager::InitCoins();
    CoinManager::UpdateCoins(5, CoinOperation::Sub);
    EXPECT_EQ(CoinManager::Coins, -2);
    EXPECT_EQ(StoredOnDisk("Coins"), -2);
    CoinManager::UpdateCoins(10, CoinOperation::Add);
    EXPECT_EQ(CoinManager::Coins, 8);
    EXPECT_EQ(StoredOnDisk("Coins"), 8);
}

TEST_F(CoinManagerTest, AnUnknownOperationChangesNothingButStillSaves) {
    PlayerPrefs::SetInt("Coins", 4);
    CoinManager::InitCoins();
    PlayerPrefs::SetInt("LevelCounter", 7);  // not yet written out
    CoinManager::UpdateCoins(5, static_cast<CoinOperation>(2));
    EXPECT_EQ(CoinManager::Coins, 4);
    EXPECT_EQ(StoredOnDisk("Coins"), 4);
    EXPECT_EQ(StoredOnDisk("LevelCounter"), 7) << "the save wrote every pending value";
}

TEST_F(CoinManagerTest, TheBalanceStopsAtTheEndsOfItsRangeInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        int balance, amount;
        CoinOperation operation;
        int result;
        bool warned;
    };
    // Reaching the limit exactly gives no warning; only a result beyond it does. Negating the
    // smallest int doesn't fit either: 0 - kMin is one more than kMax, so it stops at kMax.
    const Case cases[] = {
        {kMax - 1, 1, CoinOperation::Add, kMax, false}, {kMax, 1, CoinOperation::Add, kMax, true},
        {kMax, kMax, CoinOperation::Add, kMax, true},   {kMin, 1, CoinOperation::Sub, kMin, true},
        {0, kMin, CoinOperation::Sub, kMax, true},      {-5, kMin, CoinOperation::Add, kMin, true},
        {kMin, -1, CoinOperation::Add, kMin, true},     {kMax, -1, CoinOperation::Sub, kMax, true},
    };
    for (const Case& c : cases) {
        ctx.log().Clear();
        // Set directly, without storing it: UpdateCoins works from this field and then writes the
        // result out.
        CoinManager::Coins = c.balance;
        CoinManager::UpdateCoins(c.amount, c.operation);
        EXPECT_EQ(CoinManager::Coins, c.result) << c.balance << " and " << c.amount;
        EXPECT_EQ(StoredOnDisk("Coins"), c.result) << c.balance << " and " << c.amount;
        EXPECT_EQ(ctx.log().Contains("cannot", LogLevel::Warning), c.warned) << c.balance << " and " << c.amount;
    }
}
