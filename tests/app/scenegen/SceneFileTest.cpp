// Scene files under construction: an object's id follows its path, so an object added anywhere
// leaves the ids (and the lines that name them) of every other object as they were; objects
// that would share an id are refused when the file is written.
#include "app/scenegen/ContentWriter.h"
#include "app/scenegen/SceneFile.h"

#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace scenegen;

/// A level with two same-named pickups told apart by their places, two same-named boards told
/// apart by their order, and a group that names the first pickup; `extra` adds one more pickup
/// between the first two.
Json Level(bool extra) {
    SceneFile s;
    const int level = s.Add({.name = "Level 1"});
    const int pickups = s.Add({.name = "Ingredients", .parent = level});
    const int first = s.Add({.name = "Tomato", .parent = pickups, .key = "0,1,2"});
    if (extra) s.Add({.name = "Tomato", .parent = pickups, .key = "0,1,3"});
    s.Add({.name = "Tomato", .parent = pickups, .key = "0,1,4"});
    const int track = s.Add({.name = "Track", .parent = level});
    s.Add({.name = "Board", .parent = track});
    s.Add({.name = "Board", .parent = track});
    const int order = s.Add({.name = "Order"});
    s.AddComponent(order, "Watch", {{"first", first}});
    return s.ToJson();
}

Json Without(const Json& objects, const std::string& position) {
    Json out = Json::array();
    for (const Json& o : objects)
        if (o.value("name", "") != "Tomato" || o["id"] != SceneFile::IdOfPath("/Level 1/Ingredients/Tomato@" + position))
            out.push_back(o);
    return out;
}

TEST(SceneFile, AnAddedObjectLeavesEveryOtherObjectAsItWas) {
    const Json before = Level(false)["objects"];
    const Json after = Level(true)["objects"];
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(Without(after, "0,1,3"), before);
}

TEST(SceneFile, EveryObjectHasAnIdOfItsOwnAndParentsAndFieldsNameThem) {
    const Json objects = Level(true)["objects"];
    std::set<int> ids;
    for (const Json& o : objects) EXPECT_TRUE(ids.insert(o["id"].get<int>()).second) << o.dump();
    for (const Json& o : objects) {
        if (o.contains("parent")) {
            EXPECT_TRUE(ids.count(o["parent"].get<int>())) << o.dump();
        }
        EXPECT_NE(o["id"], 0) << "0 stands for no parent";
    }
    EXPECT_EQ(objects.back()["components"][0]["fields"]["first"], objects[2]["id"]);
}

TEST(ContentWriter, RefusesAFileWhoseObjectsShareAnId) {
    const std::filesystem::path folder = testing_support::MakeTempDir("brochette-scene-file");
    ContentWriter out(folder);
    const Json file = {{"objects", {{{"id", 7}, {"name", "Knife"}}, {{"id", 7}, {"name", "Fork"}}}}};
    EXPECT_FALSE(out.WriteJson("scenes/main.json", file));
    ASSERT_EQ(out.errors().size(), 1u);
    EXPECT_NE(out.errors()[0].find("scenes/main.json: the objects \"Knife\" and \"Fork\" have the same id 7"), std::string::npos)
        << out.errors()[0];
    EXPECT_FALSE(std::filesystem::exists(folder / "scenes/main.json"));
    EXPECT_TRUE(out.written().empty());
    std::filesystem::remove_all(folder);
}

}  // namespace
