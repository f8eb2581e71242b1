/*
 * Checks the callbacks an InputSystem gives its observers. Push calls and SetKey reach an observer
 * at once, in call order, while the state that Input answers from changes when a frame runs. The
 * id from AddObserver is what ends a subscription.
 */
#include "InputFixture.h"

#include <vector>

using namespace engine;
using input_test::InputFixture;

TEST_F(InputFixture, ObserversSeeEveryEventAsItIsHandedIn) {
    std::vector<InputEvent> seen;
    input.AddObserver([&](const InputEvent& e) { seen.push_back(e); });
    input.PushPointerDown(10, 20);
    input.PushAxis("Horizontal", 3);
    input.SetKey("Left", true);
    // This one call is seen as two events, a move to (30, 40) and then the release, so four calls
    // give five events.
    input.PushPointerUp(30, 40);
    using K = InputEvent::Kind;
    const std::vector<K> kinds = {K::PointerDown, K::Axis, K::KeyDown, K::PointerMove, K::PointerUp};
    ASSERT_EQ(seen.size(), kinds.size()) << "seen before any frame runs";
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(seen[i].kind, kinds[i]) << i;
    EXPECT_EQ(seen[0].position, Vector2(10, 20));
    EXPECT_EQ(seen[1].value, 1.0f) << "as the frame will apply it, clamped";
    EXPECT_EQ(seen[2].name, "Left");
    EXPECT_EQ(seen[3].position, Vector2(30, 40)) << "a release moves the pointer to its point first";

    ctx.StepFrames(1);
    EXPECT_TRUE(Input::GetPointerDown() && Input::GetPointerUp()) << "observing takes nothing away from the frame";
    EXPECT_EQ(Input::pointerPosition(), Vector2(30, 40));
}

TEST_F(InputFixture, ARemovedObserverSeesNoMore) {
    int first = 0, second = 0;
    const int id = input.AddObserver([&](const InputEvent&) { ++first; });
    input.AddObserver([&](const InputEvent&) { ++second; });
    input.PushPointerDown(1, 1);
    // Only the first observer goes: it has counted the press, and the second goes on to count the
    // move as well.
    input.RemoveObserver(id);
    input.PushPointerMove(2, 2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}
