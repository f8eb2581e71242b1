// The lookup behind every facility's static face (Input, Tween, the audio and the UI system, ...):
// the current engine's subsystem, or nullptr and one error line per engine that lacks it.
#include "support/TestContext.h"

#include "engine/core/internal/SubsystemLookup.h"

#include <gtest/gtest.h>

namespace {

using engine::LogLevel;
using engine::internal::FindSubsystemOrReport;

class Counter : public engine::Subsystem {};

constexpr const char* MISSING = "Counting was asked for, but the engine has no Counter";

TEST(SubsystemLookup, FindsTheCurrentEnginesSubsystemSilently) {
    testing_support::TestContext ctx;
    Counter& counter = ctx.engine().AddSubsystem<Counter>();
    EXPECT_EQ(FindSubsystemOrReport<Counter>(MISSING), &counter);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}

TEST(SubsystemLookup, ReportsAMissingSubsystemOncePerEngine) {
    for (int run = 0; run < 2; ++run) {
        testing_support::TestContext ctx;
        EXPECT_EQ(FindSubsystemOrReport<Counter>(MISSING), nullptr);
        EXPECT_EQ(FindSubsystemOrReport<Counter>(MISSING), nullptr);
        EXPECT_EQ(ctx.log().Count(LogLevel::Error), 1u) << "engine " << run << " is told once, not per lookup";
        EXPECT_TRUE(ctx.log().Contains(MISSING, LogLevel::Error)) << "engine " << run;
    }
}

}  // namespace
