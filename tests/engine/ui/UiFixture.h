// A fresh engine with the UI facility and helpers that build small canvases in code.
#pragma once

#include "engine/core/Messages.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/Ui.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui_test {

/// Records the by-name calls it receives, as "Name(argument)".
class CallRecorder : public engine::Component {
    ENGINE_COMPONENT(CallRecorder, "Test.CallRecorder", engine::Component)
public:
    // By-name calls are resolved through this registration, so a new recorded method has to be
    // listed here too. The two cover a call with an argument and one without.
    static void Reflect(engine::TypeBuilder& t) {
        t.Method("SetFlag", &CallRecorder::SetFlag);
        t.Method("Ping", &CallRecorder::Ping);
    }
    void SetFlag(bool on) { calls.push_back(on ? "SetFlag(true)" : "SetFlag(false)"); }
    void Ping() { calls.push_back("Ping()"); }

    // In order of arrival; nothing here empties it, so a test that checks in stages sees the
    // earlier calls as well.
    std::vector<std::string> calls;
};

// GoogleTest constructs the fixture anew for each test, so no engine or UI state is carried from
// one test to the next.
struct UiFixture : ::testing::Test {
    // Must stay declared before `ui`, which is initialised from this context's engine; members are
    // initialised in order of declaration.
    testing_support::TestContext ctx;
    engine::UiSystem& ui;

    UiFixture() : ui(ctx.engine().AddSubsystem<engine::UiSystem>()) {
        engine::RegisterUiTypes();
        engine::RegisterTypes<CallRecorder>();
    }

    /// A root canvas that scales with the screen against a 1080 x 1920 reference.
    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", float match = 0.0f, bool raycaster = true) {
        engine::GameObject* go = ctx.Create(name);
        go->AddComponent<engine::RectTransform>();
        auto* canvas = go->AddComponent<engine::Canvas>();
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        scaler->SetMatchWidthOrHeight(match);
        // Passing false gives a canvas without this component, for tests that need one.
        if (raycaster) go->AddComponent<engine::GraphicRaycaster>();
        return canvas;
    }

    /// A UI object under `parent` with centre anchors and pivot.
    engine::RectTransform* MakeRect(const std::string& name, engine::Component& parent, engine::Vector2 anchored,
                                    engine::Vector2 size) {
        engine::GameObject* go = ctx.Create(name);
        // `parent` may be any component of the parent object, so the canvas from MakeCanvas or a
        // rect from MakeRect can be passed directly.
        go->transform().SetParent(&parent.transform(), false);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(anchored);
        return rect;
    }

    engine::Image* MakeImage(const std::string& name, engine::Component& parent, engine::Vector2 anchored,
                             engine::Vector2 size) {
        // Goes back from the rect to its object, so the image sits beside the RectTransform that
        // sizes it.
        return MakeRect(name, parent, anchored, size)->gameObject().AddComponent<engine::Image>();
    }
};

// Each axis is checked on its own and without ending the test, so one call can report both.
inline void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

// Drops z, so the result can be compared with ExpectNear.
inline engine::Vector2 WorldXY(const engine::Component& c) { return engine::Vector2(c.transform().position()); }

}  // namespace ui_test
