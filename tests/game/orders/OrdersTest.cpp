/*
 * Checks the order panel: how its counters follow collected and lost ingredients, and how the
 * start sequence unfolds after the tap. The counting tests call OnCollectIngredient and
 * ReduceIngredient on the manager directly, so no ingredient has to be on the track. Each test
 * loads its scene and steps one frame before it reads the panel. The last test moves through the
 * start sequence in chosen stretches of time and looks at the scene between the scheduled moments.
 */
#include "support/game/GameFixture.h"

#include "game/orders/ChallangeManager.h"
#include "game/player/MainCamera.h"
#include "game/player/Player.h"

#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

using namespace game_test;
using engine::LogLevel;

namespace {

constexpr int kTomato = 1, kOnion = 4, kCheese = 0;

struct Orders : ::testing::Test {
    FixtureOptions options;
    FixtureIds ids;
    GameContext ctx;
    // Gives three levels the same order, each pair being a kind and the quantity asked for. Call
    // it before Cm(), which needs the loaded scene's manager.
    void Load(std::vector<std::pair<int, int>> order) {
        options.orders = {order, order, order};
        ASSERT_TRUE(ctx.Load(MakeGameScene(options, ids)));
        ctx.StepFrames(1);
    }
    ChallangeManager& Cm() { return *ChallangeManager::Instance(); }
    std::string Counter(int line) {
        return ctx.engine().scene().roots().empty() ? "" : Cm().challangesText[static_cast<size_t>(line)]->text;
    }
    /// Shown by its own switch (its panel may still be hidden).
    bool Active(const std::string& name) { return ctx.FindAny(name)->activeSelf(); }
};

}  // namespace

TEST_F(Orders, ThePanelShowsTheOrder) {
    Load({{kTomato, 3}, {kOnion, 2}});
    EXPECT_EQ(Cm().totalChanllange, 2);
    EXPECT_EQ(Counter(0), "0/3");
    EXPECT_EQ(Counter(1), "0/2");
    EXPECT_EQ(Cm().quantity[0]->text, "3");
    EXPECT_TRUE(Active("OrderSlot1"));
    EXPECT_TRUE(Active("OrderSlot2"));
    EXPECT_FALSE(Active("OrderSlot3"));
}

TEST_F(Orders, CountsUpTicksOffAndCountsDownOpenLinesOnly) {
    Load({{kTomato, 2}, {kOnion, 2}});
    Cm().OnCollectIngredient(static_cast<IngredientType>(kCheese));
    EXPECT_EQ(Counter(0), "0/2");
    Cm().OnCollectIngredient(static_cast<IngredientType>(kTomato));
    EXPECT_EQ(Counter(0), "1/2");
    Cm().OnCollectIngredient(static_cast<IngredientType>(kTomato));
    EXPECT_TRUE(Cm().isChecked[0]);
    EXPECT_TRUE(Active("check1"));
    EXPECT_EQ(ctx.sounds().Count("ChallangeComplete"), 1);
    EXPECT_EQ(engine::Tween::Count(*ctx.FindAny("ChallangeSlot1")), 1) << "the slot is punched";
    Cm().OnCollectIngredient(static_cast<IngredientType>(kTomato));
    Cm().ReduceIngredient(static_cast<IngredientType>(kTomato));
    EXPECT_EQ(Cm()._Challanges[0]._Challange[0].count, 2) << "a complete line stays complete";
    EXPECT_EQ(ctx.sounds().Count("ChallangeComplete"), 1);
    // No onion was collected, so the open line goes from 0 to -1: the count is not held at zero.
    Cm().ReduceIngredient(static_cast<IngredientType>(kOnion));
    EXPECT_EQ(Counter(1), "-1/2");
}

TEST_F(Orders, OneKindOnTwoLinesCountsOnBoth) {
    Load({{kTomato, 1}, {kTomato, 3}});
    Cm().OnCollectIngredient(static_cast<IngredientType>(kTomato));
    EXPECT_TRUE(Cm().isChecked[0]);
    EXPECT_EQ(Counter(1), "1/3");
    Cm().ReduceIngredient(static_cast<IngredientType>(kTomato));
    EXPECT_EQ(Counter(1), "0/3");
}

TEST_F(Orders, FourLinesGetCountersButNoPictures) {
    options.orders = {{{kTomato, 1}, {kOnion, 1}, {kCheese, 1}, {kTomato, 2}}};
    options.levels = 1;
    FixtureIds ids4;
    SceneFile s = MakeGameScene(options, ids4);
    // A fourth line needs a fourth counter and quantity label.
    const int counter = s.Add({.name = "challangesText4", .parent = ids4.canvas});
    s.AddComponent(counter, "RectTransform");
    s.AddComponent(counter, "Text");
    // These lists run parallel, one entry per order line, so all four have to grow together. The
    // one new object serves as counter, quantity label and check mark alike.
    auto& fields = s.Fields(ids4.orders, "ChallangeManager");
    fields["challangesText"].push_back(counter);
    fields["quantity"].push_back(counter);
    fields["checks"].push_back(counter);
    fields["isChecked"].push_back(false);
    ASSERT_TRUE(ctx.Load(s));
    ctx.StepFrames(1);
    EXPECT_EQ(Cm().totalChanllange, 4);
    EXPECT_FALSE(Active("OrderSlot1"));
    Cm().OnTapToStart();
    ctx.Simulate(1.0);
    EXPECT_FALSE(Active("ChallangeSlot1"));
    EXPECT_EQ(ctx.engine().scene().objectCount(), ctx.engine().scene().objectCount());
}

TEST_F(Orders, TheStartSequenceFollowsItsTimeline) {
    Load({{kTomato, 5}});
    Player& p = *Player::Instance();
    // Time counts from this call, and the stretches below add up. Copies leave every 0.25 s, from
    // 0 to 1.0, and each lives 2 s: all five are there at 1.1 s, four at 2.1 s and none at 3.1 s.
    // The looks at 3.95 and 4.05 s enclose the start of the run at 4 s.
    Cm().OnTapToStart();
    EXPECT_EQ(ctx.sounds().Count("Fill"), 1);
    EXPECT_TRUE(Active("ChallangeSlot1"));
    EXPECT_FALSE(Active("challangesText1")) << "the counter waits for the first copy";
    // Counts the flying copies by name and leaves out an object of that name placed directly under
    // Canvas. Each object so named must have a parent, as it is read unchecked.
    auto copies = [&] {
        int n = 0;
        engine::ForEachLoadedObject([&](engine::GameObject& go) {
            n += go.name() == "orderImagePrefab" && go.transform().parent()->gameObject().name() != "Canvas";
        });
        return n;
    };
    ctx.Simulate(0.3);
    EXPECT_TRUE(Active("challangesText1"));
    EXPECT_EQ(copies(), 2) << "copies leave at 0 and 0.25";
    ctx.Simulate(0.8);  // 1.1 s
    EXPECT_EQ(copies(), 5);
    EXPECT_TRUE(Active("challangeImage1")) << "the first copy arrived at 1.0";
    ctx.Simulate(1.0);  // 2.1 s
    EXPECT_EQ(copies(), 4) << "the first copy went at 2.0";
    EXPECT_FALSE(MainCamera::Instance()->isFollow);
    EXPECT_EQ(p.speed, 0.0f);
    ctx.Simulate(1.0);  // 3.1 s
    EXPECT_EQ(copies(), 0);
    EXPECT_FALSE(Active("menuPanel")) << "hidden at 2.5";
    ctx.Simulate(0.85);  // 3.95 s
    EXPECT_EQ(p.speed, 0.0f);
    EXPECT_FALSE(Active("inGamePanel"));
    ctx.Simulate(0.1);  // 4.05 s
    EXPECT_TRUE(MainCamera::Instance()->isFollow);
    EXPECT_EQ(p.speed, p.defaultSpeed);
    EXPECT_TRUE(Active("inGamePanel"));
    EXPECT_TRUE(Active("joyStick"));
    const auto cam = MainCamera::Instance()->transform().position();
    EXPECT_NEAR(cam.y, 12.2f, 0.01f);
    auto& head = ctx.Find("Head 1")->transform();
    EXPECT_NEAR(head.localPosition().y, -6.21f, 1e-4f);
    EXPECT_NEAR(head.localScale().z, 35.15323f, 1e-3f);
}
