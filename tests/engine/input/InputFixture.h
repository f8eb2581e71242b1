// A fresh engine with an InputSystem, for the input tests; a script plays as a headless run plays
// it, its due commands handed in before each frame.
#pragma once

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptPlayer.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace input_test {

class InputFixture : public ::testing::Test {
protected:
    InputFixture() : input(ctx.engine().AddSubsystem<engine::InputSystem>()) { engine::RegisterInputTypes(); }

    /// Plays `text` (an input script) from the next frame on, its times counted from now.
    void Play(const std::string& text, engine::ScriptPlayer::FindNamed findNamed = {}) {
        std::string error;
        auto script = engine::InputScript::Parse(text, "the test's script", error);
        ASSERT_TRUE(script) << error;
        player.emplace(std::move(*script), std::move(findNamed), ctx.engine().time().time);
    }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            if (player) player->BeforeFrame(ctx.engine(), testing_support::TestContext::kStep);
            ctx.StepFrames(1);
        }
    }
    void Simulate(double seconds) { StepFrames(static_cast<int>(seconds / testing_support::TestContext::kStep + 0.5)); }

    /// Frames run so far; the first frame is frame 1.
    long long frame() { return ctx.engine().time().frameCount; }

    testing_support::TestContext ctx;
    engine::InputSystem& input;
    std::optional<engine::ScriptPlayer> player;
};

}  // namespace input_test
