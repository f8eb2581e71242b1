/*
 * Checks what happens to references, copies and method calls as objects are made and destroyed.
 * Destroy takes effect in two stages: references read empty at once, while the object leaves the
 * scene when the frame is stepped, so tests look before StepFrames, after it, or both. Instantiate
 * is checked for copied fields and for where the references in the copy point. The message tests
 * call methods by name on a Recorder and read the shared journal to see what ran.
 */
#include "Recorder.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

using namespace engine;
using core_test::Holder;
using core_test::Journal;
using core_test::Recorder;
using testing_support::TestContext;

TEST(References, ReadEmptyOnceTheObjectIsDestroyed) {
    TestContext ctx;
    GameObject* go = ctx.Create("a");
    auto* rec = go->AddComponent<Recorder>();
    Ref<GameObject> objectRef = go;
    Ref<Recorder> componentRef = rec;
    Ref<Transform> transformRef = &go->transform();
    Destroy(go);
    EXPECT_FALSE(objectRef) << "a destroyed object reads empty at once";
    EXPECT_FALSE(componentRef);
    // Carries out the pending destruction. The raw pointers must not be used from here on; the
    // references still can be, and must stay empty now that the object is gone.
    ctx.StepFrames(1);
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_EQ(transformRef.Get(), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
}

TEST(References, DestroyingAComponentKeepsItsObject) {
    TestContext ctx;
    GameObject* go = ctx.Create("a");
    auto* rec = go->AddComponent<Recorder>();
    Ref<Recorder> ref = rec;
    // Given a component, Destroy removes that alone; the object stays and can still be found by
    // name.
    Destroy(rec);
    ctx.StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), go);
}

TEST(References, DestroyingAParentTakesItsChildren) {
    TestContext ctx;
    GameObject* parent = ctx.Create("p");
    GameObject* child = ctx.Create("c");
    child->transform().SetParent(&parent->transform());
    Ref<GameObject> childRef = child;
    // The child is now due for destruction twice, by itself and as part of its parent, and must be
    // taken only once.
    Destroy(child);  // both in one frame, child first
    Destroy(parent);
    ctx.StepFrames(1);
    EXPECT_FALSE(childRef);
    // Zero also shows that the parent went and that no object is left over from the double
    // request.
    EXPECT_EQ(ctx.engine().scene().objectCount(), 0u);
}

TEST(Instantiate, CopiesFieldsAndPointsInnerReferencesAtTheCopies) {
    TestContext ctx;
    Journal().clear();
    GameObject* outside = ctx.Create("outside");
    GameObject* root = ctx.Create("root");
    GameObject* inner = ctx.Create("inner");
    inner->transform().SetParent(&root->transform());
    inner->transform().SetLocalPosition({0, 1, 0});
    auto* holder = root->AddComponent<Holder>();
    holder->speed = 3.5f;
    holder->lines = {{core_test::Kind::B, 2}};
    // One reference points into the hierarchy being copied and the other outside it, because
    // Instantiate treats the two differently.
    holder->other = inner;
    holder->otherTransform = &outside->transform();
    root->transform().SetPosition({5, 0, 0});

    GameObject* copy = Instantiate(*root);
    auto* h = copy->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->speed, 3.5f);
    ASSERT_EQ(h->lines.size(), 1u);
    EXPECT_EQ(h->lines[0].kind, core_test::Kind::B);
    ASSERT_TRUE(h->other);
    EXPECT_NE(h->other.Get(), inner) << "a reference inside the copied hierarchy points at the copy";
    // Being different from `inner` is not enough: the reference must lead to the object that hangs
    // under this copy.
    EXPECT_EQ(h->other->transform().parent(), &copy->transform());
    EXPECT_EQ(h->otherTransform.Get(), &outside->transform()) << "references outside stay";
    EXPECT_NEAR(copy->transform().position().x, 5.0f, 1e-5f);
    // The inner object's local y of 1 under a root at y 0; its placement is copied along with the
    // hierarchy.
    EXPECT_NEAR(h->other->transform().position().y, 1.0f, 1e-5f);
}

TEST(Instantiate, UnderAParentKeepsTheLocalPlacement) {
    TestContext ctx;
    GameObject* templ = ctx.Create("t");
    templ->transform().SetLocalPosition({1, 0, 0});
    GameObject* parent = ctx.Create("p");
    parent->transform().SetLocalPosition({0, 10, 0});
    // The template's local position (1, 0, 0) is reused under the new parent, so the copy stands
    // at (1, 10, 0) in the world, not where the template stands.
    GameObject* copy = Instantiate(*templ, &parent->transform());
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_NEAR(copy->transform().position().y, 10.0f, 1e-5f);
    EXPECT_NEAR(copy->transform().localPosition().x, 1.0f, 1e-5f);
}

TEST(Messages, CallMethodsByNameWithCheckedArguments) {
    TestContext ctx;
    Journal().clear();
    GameObject* go = ctx.Create("a");
    go->AddComponent<Recorder>();
    EXPECT_TRUE(SendMessage(*go, "Ping"));
    EXPECT_TRUE(SendMessage(*go, "Take", 2));  // an int widens to a float
    EXPECT_TRUE(SendMessage(*go, "Flag", true));
    // "2.000000" shows that the method received a float, although an int was passed.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Ping", "a:Take 2.000000", "a:Flag on"}));

    EXPECT_FALSE(SendMessage(*go, "Missing"));
    EXPECT_TRUE(ctx.log().Contains("No method named Missing on a.", LogLevel::Error));
    // Only some conversions are accepted: an int passes for a float, but a string does not pass
    // for a bool, and the log names both types.
    EXPECT_FALSE(SendMessage(*go, "Flag", std::string("yes")));
    EXPECT_TRUE(ctx.log().Contains("The method Flag on a takes bool, not string.", LogLevel::Error));
}

TEST(Messages, ABindingToADestroyedComponentDoesNothing) {
    TestContext ctx;
    Journal().clear();
    GameObject* go = ctx.Create("a");
    go->AddComponent<Recorder>();
    MethodBinding b = BindMethod(*go, "Ping", ValueType::None);
    // Shows that the binding found its method; otherwise the zero count at the end would hold for
    // the wrong reason.
    ASSERT_TRUE(b);
    Destroy(go);
    // No frame has been stepped, so the object is still waiting to be removed; the binding must
    // already treat its target as gone.
    b.Invoke();
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a:Ping"), 0);
}
