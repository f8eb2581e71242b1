#include "support/TestContext.h"
#include "utilities/CoinManager.h"

#include "engine/core/PlayerPrefs.h"

#include <gtest/gtest.h>

using namespace engine;
using TALVOR::CoinManager;
using TALVOR::CoinOperation;

namespace {

struct CoinManagerTest : ::testing::Test {
    testing_support::TestContext ctx;
    /// What a fresh run of the app would read from the settings file.
    int StoredOnDisk(const std::string& key) {
        return PlayerPrefsStore(ctx.engine().prefs().file()).GetInt(key, -1000);
    }
};

}  // namespace

TEST_F(CoinManagerTest, BalanceStartsFromTheStoredOneOrZero) {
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
