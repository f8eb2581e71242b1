// The generated scene's screens as the player meets them: the start sequence shows the order
// panel, the flying pictures and the game view's slots from the tap on, and a result screen
// acts on its first tap only, however quickly a second one follows.
#include "Autopilot.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>

namespace {

using game_test::ErrorLines;
using game_test::GameContext;
using game_test::json;
using namespace scenegen_test;

/// Shown to the player: the object and all its parents active.
bool Visible(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

/// The flying copies of the order pictures that the player can see.
int VisibleCopies() {
    int n = 0;
    engine::ForEachLoadedObject([&](engine::GameObject& go) {
        n += go.name() == "orderImagePrefab" && go.transform().parent()->gameObject().name() != "UiTemplates" && Visible(&go);
    });
    return n;
}

engine::Vector2 CentreOf(GameContext& game, const std::string& name) {
    const auto corners = game.Find(name)->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const engine::Vector3 c = (corners[0] + corners[2]) * 0.5f;
    return {c.x, c.y};
}

/// The unlock names of the scene's UIManager, by level index.
json UnlockNames() {
    const json scene = json::parse(SceneText(), nullptr, false);
    for (const json& object : scene["objects"])
        for (const json& component : object.value("components", json::array()))
            if (component.value("type", "") == UIManager::TypeName) return component["fields"]["unlockIngredientName"];
    return json::array();
}

int EventCount(const GameContext& game, const std::string& name) {
    int n = 0;
    for (const json& e : game.OutboxEvents()) n += e["event"] == name;
    return n;
}

// ---- the start sequence -----------------------------------------------------------------------

struct StartMoment {
    double secondsAfterTap;
    bool orderPanel;
    bool copies;
};

void PrintTo(const StartMoment& m, std::ostream* out) { *out << m.secondsAfterTap << " s"; }

class StartSequenceOnScreen : public testing::TestWithParam<StartMoment> {};

TEST_P(StartSequenceOnScreen, ShowsWhatTheTimelineMoves) {
    const StartMoment moment = GetParam();
    GameContext game;
    // Level 4 wants four tomatoes: its last copy flies until 1.75 s and goes at 2.75 s.
    ASSERT_TRUE(LoadLevel(game, 3));
    game.StepFrames(2);
    ASSERT_TRUE(game.Tap("tapToStartButton"));  // the tap acts on the release, a frame before this
    game.Simulate(moment.secondsAfterTap - GameContext::kStep);

    const engine::GameObject* panel = game.FindAny("menuPanel");
    EXPECT_EQ(Visible(panel), moment.orderPanel);
    if (moment.orderPanel && moment.secondsAfterTap > 1.5) {
        EXPECT_LT(panel->transform().localScale().x, 0.5f) << "shrinking from 1.5 s";
        EXPECT_GT(panel->transform().localScale().x, 0.0f);
    }
    EXPECT_EQ(VisibleCopies() > 0, moment.copies);
    // The order has three lines: the tomatoes, the meat and the paneer unlocked by level 3.
    for (const char* slot : {"ChallangeSlot1", "ChallangeSlot2", "ChallangeSlot3"}) EXPECT_TRUE(Visible(game.FindAny(slot))) << slot;
    if (moment.secondsAfterTap > 1.0) {
        EXPECT_TRUE(Visible(game.FindAny("challangeImage1"))) << "filled at the first arrival";
    }
    EXPECT_FALSE(Visible(game.FindAny("mainPagePanel")));
    EXPECT_FALSE(Visible(game.FindAny("inGamePanel"))) << "the game view opens at 4 s";
    EXPECT_FALSE(Visible(game.FindAny("joyStick")));

    game.Simulate(4.05 - moment.secondsAfterTap);
    EXPECT_TRUE(Visible(game.FindAny("inGamePanel")));
    EXPECT_TRUE(Visible(game.FindAny("joyStick")));
    EXPECT_TRUE(Visible(game.FindAny("ChallangeSlot1")));
    EXPECT_EQ(ErrorLines(game.log()), "");
}

INSTANTIATE_TEST_SUITE_P(Moments, StartSequenceOnScreen,
                         testing::Values(StartMoment{0.5, true, true}, StartMoment{1.75, true, true},
                                         StartMoment{3.0, false, false}),
                         [](const auto& info) { return "At" + std::to_string(int(info.param.secondsAfterTap * 100)) + "cs"; });

// ---- taps in quick succession on a result screen ----------------------------------------------

struct SecondTap {
    const char* name;
    /// From the first tap's release to the second tap's press; 0: in the same frame.
    double gap;
};

void PrintTo(const SecondTap& tap, std::ostream* out) { *out << tap.name; }

const SecondTap SECOND_TAPS[] = {{"SameFrame", 0},   {"NextFrame", GameContext::kStep}, {"After100ms", 0.1},
                                 {"After150ms", 0.15}, {"After500ms", 0.5}};

/// Presses and releases at `at`, waits `gap`, and does it again (a frame from press to release),
/// then lets a second pass; `afterFrame` runs after every frame.
void DoubleTap(GameContext& game, engine::Vector2 at, double gap, const std::function<void()>& afterFrame) {
    auto* input = game.engine().GetSubsystem<engine::InputSystem>();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            game.StepFrames(1);
            afterFrame();
        }
    };
    input->PushPointerDown(at.x, at.y);
    frames(1);
    input->PushPointerUp(at.x, at.y);
    frames(static_cast<int>(gap / GameContext::kStep + 0.5));
    input->PushPointerDown(at.x, at.y);
    frames(1);
    input->PushPointerUp(at.x, at.y);
    frames(60);
}

struct ContinueCase {
    int levelIndex;
    SecondTap tap;
};

void PrintTo(const ContinueCase& c, std::ostream* out) { *out << "level " << c.levelIndex + 1 << ", " << c.tap.name; }

class ContinueTappedTwice : public testing::TestWithParam<ContinueCase> {};

TEST_P(ContinueTappedTwice, CompletesThePlayedLevelOnce) {
    const ContinueCase c = GetParam();
    GameContext game;
    ASSERT_TRUE(LoadLevel(game, c.levelIndex));
    game.StepFrames(2);
    UIManager::Instance()->OnLevelComplete();
    game.Simulate(0.5);  // the button has slid in
    // The second tap may reach the unlock panel's own button once the panel covers the screen.
    std::set<std::string> unlocksShown;
    DoubleTap(game, CentreOf(game, "continueButton"), c.tap.gap, [&] {
        if (const engine::GameObject* label = game.Find("unlockIngredienText"))
            unlocksShown.insert(label->GetComponent<engine::Text>()->text);
    });

    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelManager"), c.levelIndex + 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelCounter"), c.levelIndex + 2);
    EXPECT_EQ(EventCount(game, "level_complete"), 1);
    for (const json& e : game.OutboxEvents())
        if (e["event"] == "level_complete") {
            EXPECT_EQ(e["params"]["level"], c.levelIndex + 1);
        }
    const std::set<std::string> playedLevelsUnlock = {UnlockNames()[static_cast<size_t>(c.levelIndex)].get<std::string>()};
    EXPECT_EQ(unlocksShown, c.levelIndex < 7 ? playedLevelsUnlock : std::set<std::string>{})
        << "the played level's unlock and no other; none after level 7";
    EXPECT_EQ(ErrorLines(game.log()), "");
}

std::vector<ContinueCase> ContinueCases() {
    std::vector<ContinueCase> out;
    // Levels 1 and 7 show their unlock first; level 8 reloads at once.
    for (const int level : {0, 6, 7})
        for (const SecondTap& tap : SECOND_TAPS) out.push_back({level, tap});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Gaps, ContinueTappedTwice, testing::ValuesIn(ContinueCases()), [](const auto& info) {
    return "Level" + std::to_string(info.param.levelIndex + 1) + info.param.tap.name;
});

class TryAgainTappedTwice : public testing::TestWithParam<SecondTap> {};

TEST_P(TryAgainTappedTwice, ReplaysTheLevelOnce) {
    GameContext game;
    ASSERT_TRUE(LoadLevel(game, 2));
    game.StepFrames(2);
    UIManager::Instance()->OnLevelFail();
    game.Simulate(0.5);
    DoubleTap(game, CentreOf(game, "tryAgain"), GetParam().gap, [] {});

    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelManager"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelCounter"), 3);
    EXPECT_EQ(EventCount(game, "level_failed"), 1);
    EXPECT_EQ(EventCount(game, "level_complete"), 0);
    EXPECT_FALSE(Visible(game.Find("levelFailPanel"))) << "the scene was reloaded";
    EXPECT_EQ(ErrorLines(game.log()), "");
}

INSTANTIATE_TEST_SUITE_P(Gaps, TryAgainTappedTwice, testing::ValuesIn(SECOND_TAPS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
