// SceneFile: a scene or template file under construction, in the engine's scene format: objects
// with ids, names, tags, placement and components, and fields that name other objects by id.
// An object's id is a hash of its path in the file (its parents' names and its own), so that
// adding or removing one object leaves every other object's id, and every line that names it,
// as it was. Two paths that hash alike are refused by the content writer.
#pragma once

#include "app/scenegen/JsonValues.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace scenegen {

/// What an object is made with; everything but the name is optional.
struct NewObject {
    std::string name;
    /// Id of the parent object in the same file; 0 for a root.
    int parent = 0;
    Vec3 position{0, 0, 0};
    /// Euler degrees, applied about z, then x, then y.
    Vec3 rotation{0, 0, 0};
    Vec3 scale{1, 1, 1};
    std::string tag;
    bool active = true;
    /// A template file to instance ("prefabs/ingredients/tomato.json"); empty for a plain object.
    std::string prefab;
    /// Tells the object from siblings of the same name whatever the order they are added in (a
    /// pickup's place on the track); without it, same-named siblings are told apart by that order.
    std::string key;
};

class SceneFile {
public:
    /// Adds an object and returns its id.
    int Add(const NewObject& object);
    void AddComponent(int id, const std::string& type, Json fields = Json::object(), bool enabled = true);
    /// Overrides on a template instance: fields of the template root's component `type`.
    void Override(int id, const std::string& type, Json fields);
    void SetScale(int id, Vec3 scale);
    /// The object's entry, for what the calls above do not set (a test scene's deliberate faults).
    Json& Object(int id);
    /// The fields of the object's first component of `type`, added when it has none.
    Json& Fields(int id, const std::string& type);

    int objectCount() const { return static_cast<int>(objects_.size()); }
    Json ToJson() const { return Json{{"objects", objects_}}; }

    /// The id an object of this path gets ("/Levels/Level 1/Track").
    static int IdOfPath(const std::string& path);

private:
    std::string PathOf(const NewObject& object);

    Json objects_ = Json::array();
    /// Per id, the object's place in `objects_` and its path.
    std::unordered_map<int, size_t> places_;
    std::unordered_map<int, std::string> paths_;
    /// How many objects have taken each path so far, to number same-named siblings.
    std::unordered_map<std::string, int> pathUses_;
};

}  // namespace scenegen
