// SceneFile: a scene or template file under construction, in the engine's scene format: objects
// with ids, names, tags, placement and components, and fields that name other objects by id.
// Ids count from 1 in the order objects are added, so the same build gives the same file.
#pragma once

#include "app/scenegen/JsonValues.h"

#include <string>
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
};

class SceneFile {
public:
    /// Adds an object and returns its id.
    int Add(const NewObject& object);
    void AddComponent(int id, const std::string& type, Json fields = Json::object(), bool enabled = true);
    /// Overrides on a template instance: fields of the template root's component `type`.
    void Override(int id, const std::string& type, Json fields);
    void SetScale(int id, Vec3 scale);

    int objectCount() const { return static_cast<int>(objects_.size()); }
    Json ToJson() const { return Json{{"objects", objects_}}; }

private:
    Json& Object(int id);
    Json objects_ = Json::array();
};

}  // namespace scenegen
