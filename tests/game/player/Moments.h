// A table of what a sequence does at which moment, checked frame by frame on both sides of
// each moment: in the frame before it the thing has not happened yet, in the frame at it it
// has. Moments count from the frame of the trigger (a contact or a tap) as time 0.
#pragma once

#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace game_test {

struct Moment {
    /// Seconds after the trigger frame; a whole number of frames.
    double at;
    std::string what;
    std::function<bool()> done;
};

constexpr double kFrame = GameContext::kStep;

/// The first frame at or after `seconds`: where a wait of that length ends.
inline double FrameAtOrAfter(double seconds) { return std::ceil(seconds / kFrame - 1e-6) * kFrame; }

inline int FrameIndex(double seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

/// Steps one frame at a time until `trigger` holds after a frame (at most `maxFrames`), then on
/// to the last moment, checking each moment in the frame before it and in the frame at it.
inline void ExpectMoments(GameContext& ctx, const std::function<bool()>& trigger, const std::vector<Moment>& moments,
                          int maxFrames = 600) {
    std::vector<bool> doneBeforeTrigger(moments.size(), false);
    bool triggered = false;
    for (int frame = 0; frame < maxFrames && !triggered; ++frame) {
        for (size_t i = 0; i < moments.size(); ++i)
            if (FrameIndex(moments[i].at) == 0) doneBeforeTrigger[i] = moments[i].done();
        ctx.StepFrames(1);
        triggered = trigger();
    }
    ASSERT_TRUE(triggered) << "the trigger did not come within " << maxFrames << " frames";
    int last = 0;
    for (const Moment& m : moments) last = std::max(last, FrameIndex(m.at));
    for (int frame = 0; frame <= last; ++frame) {
        if (frame > 0) ctx.StepFrames(1);
        for (size_t i = 0; i < moments.size(); ++i) {
            const Moment& m = moments[i];
            const int at = FrameIndex(m.at);
            if (frame == 0 && at == 0) {
                EXPECT_FALSE(doneBeforeTrigger[i]) << m.what << ": already before the trigger";
            }
            if (frame == at - 1) {
                EXPECT_FALSE(m.done()) << m.what << ": already one frame before " << m.at << " s";
            }
            if (frame == at) {
                EXPECT_TRUE(m.done()) << m.what << ": not by " << m.at << " s";
            }
        }
    }
}

}  // namespace game_test
