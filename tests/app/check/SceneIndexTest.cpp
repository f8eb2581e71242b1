// The scene file beside the loaded scene: which loaded object each object of the file became
// (by name, in order, past what a template brings along), and a template's fields with the
// instance's overrides laid over them.
#include "CheckFixture.h"

#include "app/check/SceneIndex.h"

#include "engine/core/SceneBuilder.h"

#include <gtest/gtest.h>

namespace {

using check_test::ContentFolder;
using game_test::json;

// A crate template whose root brings a child "Lid"; the scene gives one instance a "Lid" of its
// own and puts two roots of the same name side by side.
struct Crates : ::testing::Test {
    void SetUp() override {
        const std::string crate =
            folder.Write("prefabs/crate.json",
                         {{"objects",
                           {{{"id", 1},
                             {"name", "Crate"},
                             {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {1, 1, 1}}}}}}}},
                            {{"id", 2},
                             {"name", "Lid"},
                             {"parent", 1},
                             {"position", {0, 1, 0}},
                             {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {1, 0.1, 1}}}}}}}}}}});
        scene = {
            {"objects",
             {{{"id", 10}, {"name", "Shelf"}},
              {{"id", 11}, {"name", "Shelf"}, {"position", {5, 0, 0}}},
              {{"id", 12}, {"parent", 11}, {"prefab", crate}, {"overrides", {{"BoxCollider", {{"isTrigger", true}}}}}},
              {{"id", 13}, {"name", "Lid"}, {"parent", 12}, {"position", {0, 7, 0}}}}}};
        ASSERT_TRUE(game.LoadText(scene.dump()));
        ASSERT_EQ(game.log().Count(engine::LogLevel::Error), 0u) << game_test::ErrorLines(game.log());
    }

    ContentFolder folder;
    game_test::GameContext game;
    json scene;
};

TEST_F(Crates, FileObjectsFindTheObjectsTheyBecame) {
    check::SceneIndex index(scene, game.engine().assets());
    index.MatchLoaded(game.engine().scene(), game.engine().persistentScene());
    ASSERT_TRUE(index.Loaded(10) && index.Loaded(11) && index.Loaded(12) && index.Loaded(13));
    EXPECT_EQ(index.Loaded(11)->transform().localPosition().x, 5) << "the second of two roots of one name";
    EXPECT_EQ(index.Loaded(12)->name(), "Crate") << "an instance without a name takes the template root's";
    EXPECT_EQ(&index.Loaded(12)->transform().parent()->gameObject(), index.Loaded(11));
    EXPECT_EQ(index.Loaded(13)->transform().localPosition().y, 7) << "the scene's Lid, not the template's";
    EXPECT_EQ(index.Loaded(99), nullptr);
}

TEST_F(Crates, ComponentsCarryTheInstanceOverrides) {
    check::SceneIndex index(scene, game.engine().assets());
    const auto boxes = index.ComponentsOf("BoxCollider");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].id, 12);
    EXPECT_EQ(boxes[0].objectName, "Crate");
    EXPECT_EQ(boxes[0].fields["size"], json({1, 1, 1}));
    EXPECT_EQ(boxes[0].fields["isTrigger"], true);
    EXPECT_EQ(boxes[1].id, -1) << "an object inside the template has no id of the scene";
    EXPECT_EQ(boxes[1].objectName, "Lid");
    EXPECT_FALSE(boxes[1].fields.contains("isTrigger"));
    EXPECT_FALSE(index.FirstComponentOf("Fork"));
}

}  // namespace
