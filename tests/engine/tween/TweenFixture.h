// A fresh engine with the tween world, and a component that records what tweens call on it.
#pragma once

#include "support/TestContext.h"

#include "engine/core/Messages.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tween_test {

/// Keeps every call made to it by name, in order, with the value it was given.
class Receiver : public engine::Component {
    ENGINE_COMPONENT(Receiver, "TweenTest.Receiver", engine::Component)
public:
    // Tweens find their callbacks by these names, so the strings that tests pass as onUpdate and
    // onComplete have to match them. A method missing here cannot be called by a tween.
    static void Reflect(engine::TypeBuilder& t) {
        t.Method("TakeFloat", &Receiver::TakeFloat);
        t.Method("TakeVector2", &Receiver::TakeVector2);
        t.Method("TakeVector3", &Receiver::TakeVector3);
        t.Method("TakeColor", &Receiver::TakeColor);
        t.Method("Done", &Receiver::Done);
        t.Method("Arrived", &Receiver::Arrived);
        t.Method("StopOwnTweens", &Receiver::StopOwnTweens);
        t.Method("DestroySelf", &Receiver::DestroySelf);
    }

    void TakeFloat(float v) { Note("float", v); floats.push_back(v); }
    // The call log keeps only the first component of a vector or colour; the full value goes into
    // the list of its type.
    void TakeVector2(engine::Vector2 v) { Note("Vector2", v.x); vector2s.push_back(v); }
    void TakeVector3(engine::Vector3 v) { Note("Vector3", v.x); vector3s.push_back(v); }
    void TakeColor(engine::Color c) { Note("Color", c.r); colors.push_back(c); }
    void Done() { Note("Done", 0); }
    void Arrived(engine::GameObject* go) { Note("Arrived", 0); arrived.emplace_back(go); }
    // Logs under "float" like TakeFloat, and does so before acting, so the call that stops the
    // tweens is counted too.
    void StopOwnTweens(float v) { Note("float", v); engine::Tween::Stop(gameObject()); }
    // The records belong to the component that is being destroyed, so tests check the aftermath
    // through a second receiver.
    void DestroySelf(float v) { Note("float", v); engine::Destroy(&gameObject()); }

    struct Call {
        std::string what;
        float value;
        // Engine frame of the call, which lets a test check that two calls came in the same frame.
        long long frame;
    };
    std::vector<Call> calls;
    std::vector<float> floats;
    std::vector<engine::Vector2> vector2s;
    std::vector<engine::Vector3> vector3s;
    std::vector<engine::Color> colors;
    // Held as Ref and not as a raw pointer, so an entry can be tested after its object is
    // destroyed.
    std::vector<engine::Ref<engine::GameObject>> arrived;

    /// Frame of the first call named `what`, or -1.
    long long FirstFrameOf(const std::string& what) const {
        for (const Call& c : calls)
            if (c.what == what) return c.frame;
        return -1;
    }

private:
    void Note(const char* what, float v) { calls.push_back({what, v, engine::Time::frameCount()}); }
};

/// A test context with the tween world added.
class TweenTest : public ::testing::Test {
protected:
    // The world must exist before a test starts its first tween; without it starting one fails.
    TweenTest() { ctx.engine().AddSubsystem<engine::TweenWorld>(); }

    engine::GameObject* Make(const std::string& name, engine::Vector3 position = {0, 0, 0}) {
        // Made without a parent, so the position is a world position until the test parents the
        // object.
        engine::GameObject* go = ctx.Create(name);
        go->transform().SetPosition(position);
        return go;
    }
    engine::TweenWorld& world() { return *ctx.engine().GetSubsystem<engine::TweenWorld>(); }

    testing_support::TestContext ctx;
};

}  // namespace tween_test
