#include "app/scenegen/SceneFile.h"

#include <stdexcept>

namespace scenegen {

int SceneFile::Add(const ObjectSpec& spec) {
    const int id = objectCount() + 1;
    Json o = {{"id", id}, {"name", spec.name}};
    if (spec.parent) o["parent"] = spec.parent;
    if (!spec.prefab.empty()) o["prefab"] = spec.prefab;
    if (!spec.tag.empty()) o["tag"] = spec.tag;
    if (!spec.active) o["active"] = false;
    if (spec.position != Vec3(0)) o["position"] = scenegen::ToJson(spec.position);
    if (spec.rotation != Vec3(0)) o["rotation"] = scenegen::ToJson(spec.rotation);
    if (spec.scale != Vec3(1)) o["scale"] = scenegen::ToJson(spec.scale);
    objects_.push_back(std::move(o));
    return id;
}

Json& SceneFile::Object(int id) {
    // Ids are positions plus one: objects are never removed.
    if (id < 1 || id > objectCount()) throw std::out_of_range("no object " + std::to_string(id));
    return objects_[static_cast<size_t>(id - 1)];
}

Json& SceneFile::AddComponent(int id, const std::string& type, Json fields, bool enabled) {
    Json& components = Object(id)["components"];
    if (components.is_null()) components = Json::array();
    Json c = {{"type", type}, {"fields", std::move(fields)}};
    if (!enabled) c["enabled"] = false;
    components.push_back(std::move(c));
    return components.back()["fields"];
}

Json* SceneFile::FindFields(int id, const std::string& type) {
    Json& components = Object(id)["components"];
    if (!components.is_array()) return nullptr;
    for (Json& c : components)
        if (c["type"] == type) return &c["fields"];
    return nullptr;
}

void SceneFile::Override(int id, const std::string& type, Json fields) {
    Json& overrides = Object(id)["overrides"];
    for (auto& [key, value] : fields.items()) overrides[type][key] = value;
}

void SceneFile::SetActive(int id, bool active) {
    Json& o = Object(id);
    if (active) o.erase("active");
    else o["active"] = false;
}

void SceneFile::SetScale(int id, Vec3 scale) {
    Json& o = Object(id);
    if (scale == Vec3(1)) o.erase("scale");
    else o["scale"] = scenegen::ToJson(scale);
}

}  // namespace scenegen
