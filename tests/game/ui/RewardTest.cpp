// What a completed level earns, as the level-complete screen shows it: stars from the order as
// the run left it, coins for the skewer, the lines filled and the stars, added to the stored
// balance while the coins fly in; and the combo label of quick pickups.
#include "support/game/GameFixture.h"

#include "game/orders/ChallangeManager.h"
#include "game/player/Player.h"
#include "game/ui/UIManager.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace game_test;

namespace {

constexpr int kTomato = 1, kCucumber = 2, kCheese = 0;

bool Visible(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

std::string TextOf(GameContext& ctx, const std::string& name) {
    const engine::GameObject* go = ctx.FindAny(name);
    const auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no label " + name + ">";
}

int LitStars(GameContext& ctx) {
    int n = 0;
    for (const char* star : {"Star1", "Star2", "Star3"}) n += Visible(ctx.Find(star));
    return n;
}

// ---- stars and coins from the order's state ---------------------------------------------------

struct OrderState {
    const char* name;
    std::vector<std::pair<int, int>> order;
    /// Kinds the skewer took, then kinds the hazards took off it, in this order.
    std::vector<int> collected, lost;
    int stars;
    /// 10 per line filled and 5 per star; the skewer is empty here.
    int coins;
};

void PrintTo(const OrderState& s, std::ostream* out) { *out << s.name; }

const OrderState kOrderStates[] = {
    {"every line filled", {{kTomato, 3}, {kCucumber, 2}}, {1, 1, 1, 2, 2}, {}, 3, 2 * 10 + 15},
    {"a line short by one", {{kTomato, 3}, {kCucumber, 2}}, {1, 1, 1, 2}, {}, 2, 10 + 10},
    {"a whole line short", {{kTomato, 3}, {kCucumber, 2}}, {1, 1, 1}, {}, 2, 10 + 10},
    {"one of three lines short", {{kTomato, 1}, {kCucumber, 1}, {kCheese, 1}}, {1, 2}, {}, 2, 2 * 10 + 10},
    {"one of two equal lines", {{kTomato, 2}, {kCucumber, 2}}, {1, 1}, {}, 1, 10 + 5},
    {"half of one line", {{kTomato, 2}}, {1}, {}, 1, 5},
    {"nothing", {{kTomato, 3}}, {}, {}, 1, 5},
    {"more than half of one line", {{kTomato, 3}}, {1, 1}, {}, 2, 10},
    {"losses below nothing", {{kTomato, 3}}, {1}, {1, 1, 1}, 1, 5},
    {"losses after the line was filled", {{kTomato, 2}}, {1, 1}, {1, 1}, 3, 10 + 15},
    {"kinds the order does not want", {{kTomato, 2}}, {2, 2, 0, 1}, {}, 1, 5},
};

class StarsFromTheOrder : public testing::TestWithParam<OrderState> {};

TEST_P(StarsFromTheOrder, LightTheStarsAndEarnTheCoins) {
    const OrderState& state = GetParam();
    FixtureOptions options;
    options.orders = {state.order};
    FixtureIds ids;
    GameContext ctx;
    engine::PlayerPrefs::SetInt("Coins", 40);
    ASSERT_TRUE(ctx.Load(MakeGameScene(options, ids)));
    ctx.StepFrames(1);
    ChallangeManager& orders = *ChallangeManager::Instance();
    for (int kind : state.collected) orders.OnCollectIngredient(static_cast<IngredientType>(kind));
    for (int kind : state.lost) orders.ReduceIngredient(static_cast<IngredientType>(kind));
    UIManager::Instance()->OnLevelComplete();
    ctx.Simulate(1.0);
    EXPECT_EQ(LitStars(ctx), state.stars);
    for (int i = 0; i < state.stars; ++i)
        EXPECT_TRUE(Visible(ctx.Find("Star" + std::to_string(i + 1)))) << "the stars light from the first on";
    EXPECT_EQ(TextOf(ctx, "earnedText"), "+" + std::to_string(state.coins));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 40 + state.coins);
}

INSTANTIATE_TEST_SUITE_P(Orders, StarsFromTheOrder, testing::ValuesIn(kOrderStates));

// ---- a whole level played for its reward ----------------------------------------------------------

struct PlayedLevel : testing::Test {
    FixtureOptions options;
    FixtureIds ids;
    SceneFile scene;
    GameContext ctx;

    PlayedLevel() { options.defaultSpeed = 20; }

    void Make() { scene = MakeGameScene(options, ids); }
    /// Ingredients of `kind` on the track `gap` apart, from z = 10.
    void Line(int kind, int count, float gap) {
        for (int i = 0; i < count; ++i)
            AddIngredient(scene, ids, 0, kind, 0.4f, {0, 1, 10.0f + gap * static_cast<float>(i)},
                          "I" + std::to_string(kind) + "_" + std::to_string(i));
    }
    void Start() {
        ASSERT_TRUE(ctx.Load(scene));
        ctx.StepFrames(2);
        ASSERT_TRUE(ctx.Tap("tapToStartButton"));
        ctx.Simulate(4.1);  // the start sequence: then the character runs
    }
    /// Runs to the head and taps until the level-complete screen opens.
    void PlayToTheEnd() {
        Start();
        for (int i = 0; i < 60 && !Visible(ctx.Find("levelCompletePanel")); ++i) {
            ctx.Simulate(0.25);
            ctx.TapScreen();
        }
        ASSERT_TRUE(Visible(ctx.Find("levelCompletePanel"))) << ErrorLines(ctx.log());
    }
};

int FlyingCoins() {
    int n = 0;
    engine::ForEachLoadedObject([&](engine::GameObject& go) { n += go.name() == "CoinImage" && Visible(&go); });
    return n;
}

TEST_F(PlayedLevel, TheFilledOrderEarnsThreeStarsAndItsCoinsFlyToTheStoredBalance) {
    engine::PlayerPrefs::SetInt("Coins", 100);
    Make();
    Line(kTomato, 3, 2.0f);  // the fixture's order: three tomatoes
    PlayToTheEnd();
    // Three ingredients at 2, one line at 10, three stars at 5.
    constexpr int kEarned = 3 * 2 + 10 + 15;
    EXPECT_EQ(LitStars(ctx), 3);
    EXPECT_EQ(TextOf(ctx, "earnedText"), "+" + std::to_string(kEarned));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 100 + kEarned) << "stored at once";
    EXPECT_EQ(TextOf(ctx, "balanceText"), "100") << "the balance counts up when the coins arrive";
    ctx.Simulate(1.5);
    EXPECT_GT(FlyingCoins(), 0) << "the coins gather around the amount earned";
    ctx.Simulate(1.5);
    EXPECT_EQ(FlyingCoins(), 0) << "every coin has landed";
    EXPECT_EQ(TextOf(ctx, "balanceText"), std::to_string(100 + kEarned));

    ASSERT_TRUE(ctx.Tap("continueButton"));
    ASSERT_TRUE(ctx.Tap("unlockContinueButton"));
    ctx.StepFrames(1);
    EXPECT_EQ(TextOf(ctx, "balanceText"), std::to_string(100 + kEarned)) << "the next level starts from the stored balance";
}

TEST_F(PlayedLevel, ASkewerThatMissedTheOrderEarnsOneStarAndItsIngredients) {
    Make();
    Line(kCucumber, 4, 2.0f);
    PlayToTheEnd();
    EXPECT_EQ(LitStars(ctx), 1);
    EXPECT_EQ(TextOf(ctx, "earnedText"), "+" + std::to_string(4 * 2 + 5));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 4 * 2 + 5);
}

// ---- the combo label ----------------------------------------------------------------------------

struct ComboCase {
    const char* name;
    /// Metres between the ingredients at 20 metres a second; the window is 0.6 seconds.
    float gap;
    int count;
    /// The label's texts as it showed them, in order.
    std::vector<std::string> shown;
};

void PrintTo(const ComboCase& c, std::ostream* out) { *out << c.name; }

const ComboCase kComboCases[] = {
    {"pickups far apart", 15.0f, 3, {}},
    {"two in quick succession", 4.0f, 2, {"NICE!"}},
    {"four in quick succession", 4.0f, 4, {"NICE!", "GREAT!", "YUMMY!"}},
    {"six: the last text stays", 4.0f, 6, {"NICE!", "GREAT!", "YUMMY!", "AWESOME!"}},
};

struct ComboLabel : PlayedLevel, testing::WithParamInterface<ComboCase> {};

TEST_P(ComboLabel, ShowsForPickupsInQuickSuccession) {
    const ComboCase& c = GetParam();
    Make();
    Line(kTomato, c.count, c.gap);
    Start();
    std::vector<std::string> shown;
    for (int frame = 0; frame < 240 && !Player::Instance()->finished(); ++frame) {
        ctx.StepFrames(1);
        if (const engine::GameObject* label = ctx.Find("comboText")) {
            const std::string& text = label->GetComponent<engine::Text>()->text;
            if (shown.empty() || shown.back() != text) shown.push_back(text);
        }
    }
    EXPECT_EQ(shown, c.shown);
    if (!c.shown.empty()) {
        ctx.Simulate(1.1);
        EXPECT_FALSE(Visible(ctx.FindAny("comboText"))) << "the label goes a second after the last pickup";
    }
}

INSTANTIATE_TEST_SUITE_P(Pickups, ComboLabel, testing::ValuesIn(kComboCases));

}  // namespace
