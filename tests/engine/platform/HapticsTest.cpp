/*
 * Plays haptics through the static calls and checks what reaches the subsystem's record and its
 * observers, with haptics switched on, switched off and without any subsystem.
 */
#include "support/TestContext.h"

#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestContext;

namespace {

std::vector<HapticType> Types(const std::vector<HapticRequest>& requests) {
    std::vector<HapticType> out;
    for (const HapticRequest& r : requests) out.push_back(r.type);
    return out;
}

}  // namespace

TEST(Haptics, PlaysAreRecordedWhileActiveAndIgnoredWhileOff) {
    TestContext ctx;
    HapticsSystem& haptics = ctx.engine().AddSubsystem<HapticsSystem>();
    std::vector<HapticType> observed;
    haptics.AddObserver([&observed](const HapticRequest& r) { observed.push_back(r.type); });
    EXPECT_TRUE(Haptics::active()) << "on until switched off";

    Haptics::Play(HapticType::Success);
    ctx.Simulate(0.5);
    Haptics::SetActive(false);
    Haptics::Play(HapticType::MediumImpact);
    Haptics::Play(HapticType::Failure);
    Haptics::SetActive(true);
    Haptics::Play(HapticType::MediumImpact);

    // Of four plays, the two made while off are dropped, not held back until haptics are on again.
    const std::vector<HapticType> expected{HapticType::Success, HapticType::MediumImpact};
    EXPECT_EQ(Types(haptics.played()), expected);
    EXPECT_EQ(observed, expected);
    // The second recorded play came after half a second of simulated time.
    EXPECT_NEAR(haptics.played()[1].time, 0.5, 1e-3);
}

TEST(Haptics, WithoutTheSubsystemRequestsAreIgnoredWithOneErrorLine) {
    TestContext ctx;
    Haptics::Play(HapticType::Success);
    Haptics::SetActive(false);
    // Without a subsystem haptics count as off.
    EXPECT_FALSE(Haptics::active());
    // Three calls, one error line.
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 1u);
}
