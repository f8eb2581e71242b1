/*
 * Checks the text of the performance label against exact frame times. The counter smooths the
 * frame time by moving a tenth of the remaining gap each frame, starting from zero, so the first
 * readings are far too fast and settle later.
 */
#include "game/services/ServiceTypes.h"
#include "support/TestContext.h"

#include "engine/core/Time.h"
#include "engine/ui/Ui.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

class PerformanceCounterTest : public ::testing::Test {
protected:
    PerformanceCounterTest() {
        RegisterUiTypes();
        RegisterServiceTypes();
        // The label reference points to the object's own id, so counter and text share one object.
        EXPECT_TRUE(ctx.engine().LoadSceneJson(R"({"objects": [{"id": 1, "name": "Performance", "components": [
            {"type": "RectTransform"}, {"type": "Text"},
            {"type": "PerformanceCounter", "fields": {"frameRateText": 1}}]}]})"));
    }
    std::string shown() const { return GameObject::Find("Performance")->GetComponent<Text>()->text; }
    /// The milliseconds at the start of the label.
    float shownMilliseconds() const { return std::stof(shown()); }

    testing_support::TestContext ctx;
};

}  // namespace

TEST_F(PerformanceCounterTest, SmoothedFrameTimeClimbsFromZeroTowardsTheRealOne) {
    // A tenth of 1/60 s, then a tenth of the way further: 1/600 s and 0.19/60 s.
    ctx.StepFrames(1);
    // 1/600 s is 1.67 ms. The rate comes from the unrounded time: 1000 / 1.7 would give 588.
    EXPECT_EQ(shown(), "1.7 ms (600 fps \nTime: 00.02)");
    ctx.StepFrames(1);
    // 0.19/60 s is 3.17 ms, and 60 / 0.19 gives 316.
    EXPECT_EQ(shown(), "3.2 ms (316 fps \nTime: 00.03)");
    float previous = shownMilliseconds();
    for (int frame = 0; frame < 40; ++frame) {
        ctx.StepFrames(1);
        // Equality is allowed because the steps shrink below the one decimal shown.
        EXPECT_GE(shownMilliseconds(), previous);
        previous = shownMilliseconds();
    }
    // 2 + 40 = 42 frames have already run, so this brings the clock to ten seconds.
    ctx.Simulate(10 - 42.0 / 60);
    EXPECT_EQ(shown(), "16.7 ms (60 fps \nTime: 10.00)");
}

TEST_F(PerformanceCounterTest, TimeStandsStillAtATimeScaleOfZeroWhileTheFrameRateGoesOn) {
    ctx.Simulate(1.0);
    Time::SetTimeScale(0);
    ctx.engine().Simulate(2.0, 1.0f / 30);
    // Sixty frames leave about 0.2 % of the old gap.
    EXPECT_EQ(shown(), "33.3 ms (30 fps \nTime: 01.00)");
}
