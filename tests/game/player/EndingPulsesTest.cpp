// The haptic pulses of a level's end: a light one per bite, a success pulse with the level
// complete, a failure pulse with a fall or an empty skewer at the head; none with vibration off.
#include "PlayerProbe.h"
#include "support/game/GameFixture.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

using namespace game_test;
using engine::HapticType;

namespace {

enum class Ending { Fall, EmptySkewer, EatenSkewer };

struct Case {
    const char* what;
    Ending ending;
    bool vibration;
    std::vector<HapticType> pulses;
};

std::string Names(const std::vector<HapticType>& kinds) {
    std::string out;
    for (HapticType k : kinds) out += std::string(out.empty() ? "" : ", ") + engine::HapticTypeName(k);
    return out;
}

/// Plays level 1 of the fixture scene to the given ending and returns the pulses played.
std::vector<HapticType> PlayTo(Ending ending, bool vibration) {
    FixtureIds ids;
    SceneFile scene = MakeGameScene({}, ids);
    if (ending == Ending::Fall) AddVolume(scene, ids, 0, "Fall", {0, 1, 5}, {8, 4, 1});
    if (ending == Ending::EatenSkewer) AddIngredient(scene, ids, 0, 1, 0.4f, {0, 1, 5}, "Tomato");
    GameContext ctx;
    engine::PlayerPrefs::SetInt("IsVibration", vibration ? 1 : 0);
    EXPECT_TRUE(ctx.Load(scene));
    ctx.StepFrames(1);
    Player::Instance()->speed = 20;
    ctx.Simulate(5);
    auto* input = ctx.engine().GetSubsystem<engine::InputSystem>();
    // Bites only for a skewer that reached the head with something on it: a tap on the fail
    // screen would try the level again.
    for (int tap = 0; ending == Ending::EatenSkewer && tap < 3 && PlayerProbe(*Player::Instance()).biteIndex() < 3;
         ++tap) {
        input->PushPointerDown(540, 1200);
        ctx.StepFrames(1);
        input->PushPointerUp(540, 1200);
        ctx.Simulate(0.25);
    }
    ctx.Simulate(4);
    const bool ended = ctx.Find(ending == Ending::EatenSkewer ? "levelCompletePanel" : "levelFailPanel") != nullptr;
    EXPECT_TRUE(ended) << "the level did not come to its end";
    std::vector<HapticType> kinds;
    for (const engine::HapticRequest& r : engine::HapticsSystem::Current()->played()) kinds.push_back(r.type);
    return kinds;
}

}  // namespace

TEST(EndingPulses, EachEndingIsFeltOnlyWithVibrationOn) {
    const Case cases[] = {
        {"a fall", Ending::Fall, true, {HapticType::Failure}},
        {"an empty skewer at the head", Ending::EmptySkewer, true, {HapticType::Failure}},
        {"a skewer eaten in three bites",
         Ending::EatenSkewer,
         true,
         {HapticType::Success, HapticType::LightImpact, HapticType::LightImpact, HapticType::LightImpact,
          HapticType::Success}},
        {"a fall, vibration off", Ending::Fall, false, {}},
        {"an empty skewer, vibration off", Ending::EmptySkewer, false, {}},
        {"an eaten skewer, vibration off", Ending::EatenSkewer, false, {}},
    };
    for (const Case& c : cases) {
        const std::vector<HapticType> played = PlayTo(c.ending, c.vibration);
        EXPECT_EQ(Names(played), Names(c.pulses)) << c.what;
    }
}
