/*
 * Checks PointerBinding, which calls methods by name when a press lands in its area and when that
 * press ends. The scene JSON sets up the bindings, pointer input comes from played scripts, and
 * HoldArea components record the calls they get for the tests to compare. Methods are looked up
 * through reflection, so HoldArea has to be registered before the scene is loaded.
 */
#include "InputFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/input/PointerBinding.h"

using namespace engine;
using input_test::InputFixture;

namespace {

/// A target whose flag the binding sets, like a hidden hold area's "is down".
class HoldArea : public Component {
    // The quoted name is the one the scene JSON gives as the component's type.
    ENGINE_COMPONENT(HoldArea, "Test.HoldArea", Component)
public:
    // The bindings name these methods as strings, so a method left out here could not be found by
    // them.
    static void Reflect(TypeBuilder& t) {
        t.Method("SetDown", &HoldArea::SetDown);
        t.Method("Touch", &HoldArea::Touch);
    }
    void SetDown(bool v) { calls.push_back(v ? "down" : "up"); }
    void Touch() { calls.push_back("touch"); }
    std::vector<std::string> calls;
};

// The HoldArea object's binding calls into object 1, Developer, through its target field; the
// other two name no target and reach the HoldArea on their own object. Its rectangle is x, y,
// width, height, so it covers x 0 to 200 and y 1800 to 1920. TopCorner's y of -160 counts from the
// top edge, because its anchor is [0, 1].
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Developer", "components": [ {"type": "Test.HoldArea"} ]},
  {"id": 2, "name": "HoldArea", "components": [ {"type": "PointerBinding", "fields": {
      "target": 1, "rect": [0, 1800, 200, 120],
      "onDown": "SetDown", "onDownArgument": true, "onUp": "SetDown", "onUpArgument": false }} ]},
  {"id": 4, "name": "TopCorner", "components": [ {"type": "Test.HoldArea"}, {"type": "PointerBinding", "fields": {
      "rect": [0, -160, 160, 160], "anchor": [0, 1], "onDown": "Touch" }} ]},
  {"id": 3, "name": "Screen", "components": [ {"type": "Test.HoldArea"}, {"type": "PointerBinding", "fields": {
      "fullScreen": true, "onDown": "Touch" }} ]}
]})";

class BindingFixture : public InputFixture {
protected:
    BindingFixture() {
        RegisterTypes<HoldArea>();
        EXPECT_TRUE(ctx.engine().LoadSceneJson(kScene));
        developer = GameObject::Find("Developer")->GetComponent<HoldArea>();
        screen = GameObject::Find("Screen")->GetComponent<HoldArea>();
        topCorner = GameObject::Find("TopCorner")->GetComponent<HoldArea>();
    }
    HoldArea* developer;
    HoldArea* screen;
    HoldArea* topCorner;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(BindingFixture, PressInsideCallsOnDownAndItsReleaseOnUpWherever) {
    // The move to (600, 600) leaves the rectangle while the pointer is held. That alone calls
    // nothing; onUp waits for the release.
    Play("0.1 down 100 1850\n0.2 move 600 600\n0.3 up\n");
    Simulate(0.1);
    EXPECT_EQ(developer->calls, Calls{"down"});
    Simulate(0.1);
    EXPECT_EQ(developer->calls, Calls{"down"});
    Simulate(0.1);
    EXPECT_EQ(developer->calls, (Calls{"down", "up"})) << "released outside the area";
    EXPECT_EQ(screen->calls, Calls{"touch"}) << "a full-screen binding takes every press";
}

TEST_F(BindingFixture, PressOutsideCallsNothing) {
    // The first tap is too far right and the second too low. The third, at (200, 1920), lies
    // exactly on the far corner, which still counts as inside.
    Play("0 tap 300 1850\n0.1 tap 100 1700\n0.2 tap 200 1920\n");
    Simulate(0.5);
    EXPECT_EQ(developer->calls, (Calls{"down", "up"})) << "only the tap on the rectangle's corner";
    EXPECT_EQ(screen->calls.size(), 3u);
}

TEST_F(BindingFixture, AnAnchoredAreaStaysInItsCornerOnATallerScreen) {
    // At this height the anchored area covers y 2180 to 2340, so the tap at 1850 misses it and the
    // one at 2300 hits. The area without an anchor still covers 1800 to 1920.
    input.SetScreenSize({1080, 2340});
    Play("0 tap 80 1850\n0.1 tap 80 2300\n");
    Simulate(0.05);
    EXPECT_EQ(topCorner->calls, Calls{}) << "the top of the reference height is not the top of this screen";
    EXPECT_EQ(developer->calls, (Calls{"down", "up"})) << "an area without an anchor keeps its place from the bottom";
    Simulate(0.1);
    EXPECT_EQ(topCorner->calls, Calls{"touch"}) << "a tap in the top 160 units of the taller screen";
}

// The binding is off for about 0.1 s in the middle of the press and on again before the release at
// 0.2 s. Neither switching it off nor the later release calls onUp.
TEST_F(BindingFixture, DisabledBindingForgetsItsPress) {
    Play("0 down 100 1850\n0.2 up\n");
    StepFrames(1);
    auto* binding = GameObject::Find("HoldArea")->GetComponent<PointerBinding>();
    binding->SetEnabled(false);
    Simulate(0.1);
    binding->SetEnabled(true);
    Simulate(0.2);
    EXPECT_EQ(developer->calls, Calls{"down"});
}

TEST_F(InputFixture, BindingToAMissingOrMistypedMethodIsReported) {
    RegisterTypes<HoldArea>();
    // Two mistakes in one binding: SetDown takes a bool but is given a string, and Vanish does not
    // exist.
    EXPECT_TRUE(ctx.engine().LoadSceneJson(R"({"objects": [ {"id": 1, "name": "Area", "components": [
        {"type": "Test.HoldArea"},
        {"type": "PointerBinding", "fields": {"fullScreen": true, "onDown": "SetDown", "onDownArgument": "yes",
                                              "onUp": "Vanish"}} ]} ]})"));
    Play("0 tap 1 1\n");
    // The tap presses on the first frame and releases on the second, so both onDown and onUp have
    // had their turn.
    StepFrames(3);
    EXPECT_TRUE(ctx.log().Contains("The method SetDown on Area takes bool, not string.", LogLevel::Error));
    EXPECT_TRUE(ctx.log().Contains("No method named Vanish on Area.", LogLevel::Error));
    EXPECT_TRUE(GameObject::Find("Area")->GetComponent<HoldArea>()->calls.empty());
}
