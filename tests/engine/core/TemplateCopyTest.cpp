// A scene file's instances of one template are copies of a single build of it. Each copy must be
// what building the template again would give: objects of its own, references inside the
// template pointing into that copy, overrides on that instance alone, and the template's problem
// lines once for every instance, also when the scene is loaded again.
#include "ContentFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using core_test::Holder;

namespace {

struct TemplateCopies : core_test::ContentFolder {
    size_t LinesWith(const std::string& text) const {
        const auto& lines = ctx->log().lines;
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.text.find(text) != std::string::npos;
        }));
    }
    static GameObject* Child(GameObject& parent, const std::string& name) {
        for (Transform* child : parent.transform().children())
            if (child->gameObject().name() == name) return &child->gameObject();
        return nullptr;
    }
};

TEST_F(TemplateCopies, EachInstanceIsABuildOfItsOwn) {
    Write("prefabs/thing.json", R"({"objects": [
      {"id": 1, "name": "thing", "components": [{"type": "Holder", "fields": {"speed": 1, "other": 2, "colour": 3}}]},
      {"id": 2, "name": "part", "parent": 1, "components": [{"type": "Holder", "fields": {"other": 1}}]}
    ]})");
    Write("main.json", R"({"objects": [
      {"id": 5, "name": "target"},
      {"id": 6, "prefab": "prefabs/thing.json", "name": "a"},
      {"id": 7, "prefab": "prefabs/thing.json", "name": "b", "overrides": {"Holder": {"speed": 8}}}
    ]})");
    for (int load = 0; load < 2; ++load) {
        ctx->log().Clear();
        ASSERT_TRUE(ctx->engine().LoadScene(0));
        for (const char* name : {"a", "b"}) {
            SCOPED_TRACE(name);
            GameObject* root = GameObject::Find(name);
            ASSERT_NE(root, nullptr);
            GameObject* part = Child(*root, "part");
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(root->GetComponent<Holder>()->other.Get(), part) << "its own part";
            EXPECT_EQ(part->GetComponent<Holder>()->other.Get(), root);
        }
        EXPECT_EQ(GameObject::Find("a")->GetComponent<Holder>()->speed, 1.0f);
        EXPECT_EQ(GameObject::Find("b")->GetComponent<Holder>()->speed, 8.0f);
        EXPECT_EQ(LinesWith("prefabs/thing.json: object 1 (thing): Holder.colour: unknown field"), 2u)
            << "load " << load << ": once for each instance";
    }
}

TEST_F(TemplateCopies, TemplatesInsideTemplatesAreCopiedWithThem) {
    Write("prefabs/inner.json", R"({"objects": [
      {"id": 1, "name": "inner", "components": [{"type": "Holder", "fields": {"other": 2}}]},
      {"id": 2, "name": "core", "parent": 1}
    ]})");
    Write("prefabs/outer.json", R"({"objects": [
      {"id": 1, "name": "outer"},
      {"id": 2, "parent": 1, "prefab": "prefabs/inner.json"},
      {"id": 3, "parent": 1, "prefab": "prefabs/missing.json"}
    ]})");
    Write("main.json", R"({"objects": [
      {"id": 1, "prefab": "prefabs/outer.json", "name": "x"},
      {"id": 2, "prefab": "prefabs/outer.json", "name": "y"}
    ]})");
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    for (const char* name : {"x", "y"}) {
        SCOPED_TRACE(name);
        GameObject* root = GameObject::Find(name);
        ASSERT_NE(root, nullptr);
        GameObject* inner = Child(*root, "inner");
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->GetComponent<Holder>()->other.Get(), Child(*inner, "core"));
    }
    // The file that is missing is reported where it is first asked for; the instance that asks
    // for it, every time.
    EXPECT_EQ(LinesWith("prefabs/missing.json: does not exist"), 1u);
    EXPECT_EQ(LinesWith("prefabs/outer.json: object 3: the template prefabs/missing.json cannot be used"), 2u);
}

}  // namespace
