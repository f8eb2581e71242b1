/*
 * Checks which components a lookup by C++ type returns, and in what order. The first test puts
 * four components on one object and runs a table of queries on it. All and First wrap the
 * templated lookups in one function type, so queries for different types share that table and give
 * comparable Component pointers. The second test covers misses, on the object and across the
 * scene.
 */
#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using testing_support::TestContext;

namespace {

class Shape : public Component {
    ENGINE_COMPONENT(Shape, "test.Shape", Component)
};

class Box : public Shape {
    ENGINE_COMPONENT(Box, "test.Box", Shape)
};

// Derived without a reflected type of its own: it reports itself as a Box.
class RoundedBox : public Box {};

class Ball : public Shape {
    ENGINE_COMPONENT(Ball, "test.Ball", Shape)
};

// Not a component type: found by what the component is in C++.
struct Pressable {
    virtual ~Pressable() = default;
};

class Button : public Component, public Pressable {
    ENGINE_COMPONENT(Button, "test.Button", Component)
};

template <class T>
std::function<std::vector<Component*>(const GameObject&)> All() {
    return [](const GameObject& go) {
        std::vector<Component*> out;
        // Pressable and Component are unrelated, so only a dynamic_cast can cross from one to the
        // other inside a Button; Pressable's virtual destructor makes that possible.
        for (T* found : go.GetComponents<T>()) out.push_back(dynamic_cast<Component*>(found));
        return out;
    };
}

template <class T>
std::function<std::vector<Component*>(const GameObject&)> First() {
    return [](const GameObject& go) {
        T* found = go.GetComponent<T>();
        // A null result becomes an empty list, so a miss compares unequal to an expected index
        // instead of being dereferenced.
        return found ? std::vector<Component*>{dynamic_cast<Component*>(found)} : std::vector<Component*>{};
    };
}

}  // namespace

TEST(ComponentLookup, FindsComponentsByTheirTypeAndEveryTypeTheyDeriveFrom) {
    TestContext ctx;
    GameObject* go = ctx.Create("shapes");
    // In this order on the object: 0 ball, 1 button, 2 box, 3 rounded box.
    const std::vector<Component*> added = {go->AddComponent<Ball>(), go->AddComponent<Button>(),
                                           go->AddComponent<Box>(), go->AddComponent<RoundedBox>()};
    struct Case {
        std::string query;
        std::function<std::vector<Component*>(const GameObject&)> run;
        // Indices into `added`, in the order the lookup must return them.
        std::vector<size_t> expected;
    };
    const std::vector<Case> cases = {
        {"every Shape", All<Shape>(), {0, 2, 3}},
        {"every Box, the derived one too", All<Box>(), {2, 3}},
        {"every RoundedBox", All<RoundedBox>(), {3}},
        {"every Ball", All<Ball>(), {0}},
        {"every Button", All<Button>(), {1}},
        {"every Pressable", All<Pressable>(), {1}},
        {"every Component", All<Component>(), {0, 1, 2, 3}},
        {"the first Shape", First<Shape>(), {0}},
        {"the first Box", First<Box>(), {2}},
        {"the first Pressable", First<Pressable>(), {1}},
    };
    for (const Case& c : cases) {
        std::vector<Component*> expected;
        for (size_t i : c.expected) expected.push_back(added[i]);
        std::vector<Component*> found = c.run(*go);
        // The object's own transform is a Component too, so "every Component" would otherwise give
        // five entries instead of four.
        std::erase(found, &go->transform());
        EXPECT_EQ(found, expected) << c.query;
    }
}

TEST(ComponentLookup, AnObjectWithoutTheTypeFindsNothing) {
    TestContext ctx;
    GameObject* go = ctx.Create("ball");
    go->AddComponent<Ball>();
    EXPECT_EQ(go->GetComponent<Box>(), nullptr);
    EXPECT_TRUE(go->GetComponents<Pressable>().empty());
    // The scene-wide search also matches by base type: the one Ball counts as a Shape.
    EXPECT_EQ(FindObjectsOfType<Shape>().size(), 1u);
    EXPECT_TRUE(FindObjectsOfType<Box>().empty());
}
