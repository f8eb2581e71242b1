// A fresh engine with an InputSystem, for the input tests.
#pragma once

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

namespace input_test {

class InputFixture : public ::testing::Test {
protected:
    InputFixture() : input(ctx.engine().AddSubsystem<engine::InputSystem>()) { engine::RegisterInputTypes(); }

    /// Frames run so far; the first frame is frame 1.
    long long frame() { return ctx.engine().time().frameCount; }

    testing_support::TestContext ctx;
    engine::InputSystem& input;
};

}  // namespace input_test
