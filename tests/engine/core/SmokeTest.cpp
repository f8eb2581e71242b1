/*
 * Starts a test engine, steps two frames and checks the frame counter.
 */
#include "support/TestContext.h"

#include <gtest/gtest.h>

TEST(Smoke, EngineBuilds) {
    testing_support::TestContext ctx;
    ctx.StepFrames(2);
    EXPECT_EQ(engine::Time::frameCount(), 2);
}
