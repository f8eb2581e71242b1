/*
 * Runs a frame counter on a text label and checks the number it shows at a steady rate, with time
 * stopped and after one very long frame.
 */
#include "UtilityFixture.h"

#include "utilities/FPSCounter.h"

#include <string>

using namespace engine;
using utilities_test::UtilityTest;

namespace {

class FPSCounterTest : public UtilityTest {
protected:
    FPSCounterTest() {
        // The label starts as "--", which rate() can't parse, so a test may call rate() only after
        // the first half-second period has ended.
        Load(utilities_test::json::parse(R"([{"id": 1, "name": "Fps", "components": [
            {"type": "RectTransform"}, {"type": "Text", "fields": {"text": "--"}}, {"type": "TALVOR.FPSCounter"}]}])"));
    }
    std::string shown() const { return GameObject::Find("Fps")->GetComponent<Text>()->text; }
    /// The rate in the label.
    int rate() const { return std::stoi(shown()); }
};

}  // namespace

TEST_F(FPSCounterTest, CountsFramesOverHalfSecondsOfRealTime) {
    ctx.Simulate(0.45);
    EXPECT_EQ(shown(), "--") << "the first period has not ended";
    ctx.Simulate(0.6);
    EXPECT_NEAR(rate(), 60, 2);
    EXPECT_EQ(shown(), std::to_string(rate()) + " FPS");

    Time::SetTimeScale(0);
    ctx.Simulate(1.0);
    EXPECT_NEAR(rate(), 60, 2) << "real time, whatever the time scale";
}

TEST_F(FPSCounterTest, AfterALongFrameThePeriodsCatchUpAtTwoFramesPerSecond) {
    ctx.Simulate(1.0);
    // A two-second frame leaves several half-second periods overdue. Each following frame closes
    // one of them with a single frame counted: 1 / 0.5 s = 2 FPS.
    ctx.engine().Step(2.0f);
    for (int frame = 0; frame < 3; ++frame) {
        ctx.StepFrames(1);
        EXPECT_EQ(shown(), "2 FPS") << "each frame closes a period that is already over";
    }
    ctx.Simulate(1.2);
    EXPECT_NEAR(rate(), 60, 2) << "back to counting once the periods reach the clock";
}
