// A fresh engine with the facilities the utility library works on (input, UI, tweens), its
// types registered, and helpers that write small scene files and pictures.
#pragma once

#include "support/TestContext.h"
#include "utilities/UtilityTypes.h"

#include "engine/core/Messages.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TweenWorld.h"
#include "engine/ui/Ui.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace utilities_test {

using nlohmann::json;

class UtilityTest : public ::testing::Test {
protected:
    explicit UtilityTest(engine::EngineConfig config = {}) : ctx(std::move(config)) {
        ctx.engine().AddSubsystem<engine::InputSystem>();
        ctx.engine().AddSubsystem<engine::UiSystem>();
        ctx.engine().AddSubsystem<engine::TweenWorld>();
        engine::RegisterInputTypes();
        engine::RegisterUiTypes();
        engine::RegisterParticleTypes();
        TALVOR::RegisterUtilityTypes();
    }

    /// Loads a scene made of `objects` (entries as scene files write them).
    void Load(const json& objects) { ASSERT_TRUE(ctx.engine().LoadSceneJson(json{{"objects", objects}}.dump())); }

    /// A root canvas scaled against a 1080 x 1920 reference, as the game's scenes have it.
    static json CanvasObject(int id, const std::string& name = "Canvas") {
        return {{"id", id},
                {"name", name},
                {"components",
                 {{{"type", "RectTransform"}},
                  {{"type", "Canvas"}},
                  {{"type", "CanvasScaler"},
                   {"fields", {{"uiScaleMode", 1}, {"referenceResolution", {1080, 1920}}}}},
                  {{"type", "GraphicRaycaster"}}}}};
    }

    /// An opaque picture of `width` x `height` pixels in the data folder; returns its path.
    std::string WritePicture(const std::string& name, int width, int height) const;
    /// A template file in the data folder; returns its path.
    std::string WriteTemplate(const std::string& name, const json& objects) const;

    /// Every object of the scene named `name`, in creation order.
    std::vector<engine::GameObject*> ObjectsNamed(const std::string& name) const;
    /// Error lines, for failure messages.
    std::string Errors() const;

    testing_support::TestContext ctx;
};

}  // namespace utilities_test
