/*
 * Drives the timer through simulated time and reads the result from the text label on the same
 * object. The timer starts disabled, so time counts only between ResumeTimer and PauseTimer.
 */
#include "UtilityFixture.h"

#include "utilities/Timer.h"

using namespace engine;
using TALVOR::Timer;
using utilities_test::UtilityTest;

namespace {

// Quarter-second frames add up exactly in 32-bit floats, so an hour of play lands on whole seconds.
constexpr float QUARTER = 0.25f;

class TimerTest : public UtilityTest {
protected:
    TimerTest() {
        // The label starts as "--", so a timer that wrote to it while stopped would show.
        Load(utilities_test::json::parse(R"([{"id": 1, "name": "Clock", "components": [
            {"type": "RectTransform"}, {"type": "Text", "fields": {"text": "--"}}, {"type": "TALVOR.Timer"}]}])"));
    }
    void Run(double seconds) { ctx.engine().Simulate(seconds, QUARTER); }
    std::string shown() const { return GameObject::Find("Clock")->GetComponent<Text>()->text; }
    Timer& timer() const { return *Timer::Instance(); }
};

}  // namespace

TEST_F(TimerTest, StandsStillUntilResumed) {
    EXPECT_FALSE(timer().enabled());
    Run(10);
    EXPECT_EQ(shown(), "--");
    timer().ResumeTimer();
    Run(10);
    EXPECT_EQ(shown(), "00 : 10");
    EXPECT_EQ(ctx.log().lines.size(), 0u) << "the placed timer is found silently";
}

TEST_F(TimerTest, ShowsMinutesAndSecondsAndDropsWholeHours) {
    timer().ResumeTimer();
    // 3725 s is 1 h 2 min 5 s, and the hour is dropped.
    Run(3725);
    EXPECT_EQ(shown(), "02 : 05");
    // Adds 3474 s for a total of 7199 s, one second short of two hours.
    Run(3599 - 3725 + 3600);  // an hour on from 59 : 59 of the first hour
    EXPECT_EQ(shown(), "59 : 59");
    Run(1);
    EXPECT_EQ(shown(), "00 : 00");
}

TEST_F(TimerTest, PauseKeepsTheLabelAndResumeCarriesOn) {
    timer().ResumeTimer();
    Run(65);
    timer().PauseTimer();
    // These 300 s must not count: 65 + 5 gives 70 s, shown as 01 : 10.
    Run(300);
    EXPECT_EQ(shown(), "01 : 05");
    timer().ResumeTimer();
    Run(5);
    EXPECT_EQ(shown(), "01 : 10");
}
