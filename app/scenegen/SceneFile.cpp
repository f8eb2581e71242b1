#include "app/scenegen/SceneFile.h"

#include <stdexcept>

namespace scenegen {

int SceneFile::Add(const NewObject& object) {
    const int id = objectCount() + 1;
    Json o = {{"id", id}, {"name", object.name}};
    if (object.parent) o["parent"] = object.parent;
    if (!object.prefab.empty()) o["prefab"] = object.prefab;
    if (!object.tag.empty()) o["tag"] = object.tag;
    if (!object.active) o["active"] = false;
    if (object.position != Vec3(0)) o["position"] = scenegen::ToJson(object.position);
    if (object.rotation != Vec3(0)) o["rotation"] = scenegen::ToJson(object.rotation);
    if (object.scale != Vec3(1)) o["scale"] = scenegen::ToJson(object.scale);
    objects_.push_back(std::move(o));
    return id;
}

Json& SceneFile::Object(int id) {
    // Ids are positions plus one: objects are never removed.
    if (id < 1 || id > objectCount()) throw std::out_of_range("no object " + std::to_string(id));
    return objects_[static_cast<size_t>(id - 1)];
}

void SceneFile::AddComponent(int id, const std::string& type, Json fields, bool enabled) {
    Json& components = Object(id)["components"];
    if (components.is_null()) components = Json::array();
    Json c = {{"type", type}, {"fields", std::move(fields)}};
    if (!enabled) c["enabled"] = false;
    components.push_back(std::move(c));
}

void SceneFile::Override(int id, const std::string& type, Json fields) {
    Json& overrides = Object(id)["overrides"];
    for (auto& [key, value] : fields.items()) overrides[type][key] = value;
}

void SceneFile::SetScale(int id, Vec3 scale) {
    Json& o = Object(id);
    if (scale == Vec3(1)) o.erase("scale");
    else o["scale"] = scenegen::ToJson(scale);
}

}  // namespace scenegen
