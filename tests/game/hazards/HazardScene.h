// The fixture scene of the hazard tests: the game's scene in small with hazards added on the
// track, run at one physics step per frame.
#pragma once

#include "support/game/GameFixture.h"

#include "game/flow/GameManager.h"
#include "game/orders/ChallangeManager.h"
#include "game/player/Ingredient.h"
#include "game/player/Player.h"

#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/shake/CameraShaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace game_test {

struct HazardScene : ::testing::Test {
    FixtureOptions options;
    FixtureIds ids;
    SceneFile scene = MakeGameScene(options, ids);
    GameContext ctx;

    /// Rebuilds the bare scene with `options` changed; before any hazard is added.
    void Rebuild() {
        ids = {};
        scene = MakeGameScene(options, ids);
    }
    /// Loads `s` in `run`, runs its first frame and sets the character running, as the tap to
    /// start would.
    static void Start(GameContext& run, const SceneFile& s, float speed) {
        ASSERT_TRUE(run.Load(s));
        engine::Time::SetFixedDeltaTime(GameContext::kStep);
        run.StepFrames(1);
        ASSERT_EQ(run.log().Count(engine::LogLevel::Error), 0u) << ErrorLines(run.log());
        GameManager::Instance()->isGameStart = true;
        Player::Instance()->speed = speed;
    }
    void Run(float speed = 10) { ASSERT_NO_FATAL_FAILURE(Start(ctx, scene, speed)); }
    /// Steps single frames until `done` holds; false when it did not within `seconds`.
    bool StepUntil(const std::function<bool()>& done, double seconds = 5) {
        for (int frame = 0; frame < static_cast<int>(seconds / GameContext::kStep); ++frame) {
            if (done()) return true;
            ctx.StepFrames(1);
        }
        return done();
    }

    Player& P() { return *Player::Instance(); }
    Ingredient* Ing(const std::string& name) {
        engine::GameObject* go = ctx.FindAny(name);
        return go ? go->GetComponent<Ingredient>() : nullptr;
    }
    bool OnSkewer(const std::string& name) {
        const auto& list = P()._Ingredients;
        return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == Ing(name); });
    }
    float LocalZ(const std::string& name) { return ctx.FindAny(name)->transform().localPosition().z; }
    /// The count of the level's first order line.
    int OrderCount() { return ChallangeManager::Instance()->_Challanges[0]._Challange[0].count; }
    int MediumPulses() {
        const auto& played = engine::HapticsSystem::Current()->played();
        return static_cast<int>(std::count_if(played.begin(), played.end(), [](const engine::HapticRequest& r) {
            return r.type == engine::HapticType::MediumImpact;
        }));
    }
    int Shakes() { return engine::CameraShaker::Instance()->shakeCount(); }
    double Now() { return engine::Time::timeAsDouble(); }
};

}  // namespace game_test
