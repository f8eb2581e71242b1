/*
 * Builds the scene as JSON entries that are found again by hashed id. Add forms the path, hashes
 * it, writes the entry and records its place; the other calls look the entry up and edit it there.
 * A parent must be added before its children, because their paths start from its recorded path.
 * Don't keep a reference from Object or Fields across a later Add, which may move the entries.
 */
#include "app/scenegen/SceneFile.h"

#include <cstdint>
#include <stdexcept>

namespace scenegen {

int SceneFile::IdOfPath(const std::string& path) {
    // 64-bit FNV-1a folded to a positive 31-bit number: short in the file, and rare to collide
    // among a few thousand objects (the content writer reports it when it happens).
    uint64_t hash = 14695981039346656037ull;
    // The unsigned cast gives non-ASCII names the same id whether or not the platform's char is
    // signed.
    for (const char c : path) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    const int id = static_cast<int>((hash ^ (hash >> 31)) & 0x7fffffff);
    // 0 stands for "no parent".
    return id == 0 ? 1 : id;
}

// Each call counts a use, so call it once per object. A second "Coin" under "/Track" becomes
// "/Track/Coin#2", while key "7" gives "/Track/Coin@7". An unknown parent id is treated as a root.
std::string SceneFile::PathOf(const NewObject& object) {
    const auto parent = paths_.find(object.parent);
    std::string path = (parent == paths_.end() ? std::string() : parent->second) + "/" + object.name;
    if (!object.key.empty()) path += "@" + object.key;
    if (const int uses = ++pathUses_[path]; uses > 1) path += "#" + std::to_string(uses);
    return path;
}

int SceneFile::Add(const NewObject& object) {
    const std::string path = PathOf(object);
    const int id = IdOfPath(path);
    Json o = {{"id", id}, {"name", object.name}};
    // Values equal to the NewObject defaults are left out of the entry.
    if (object.parent) o["parent"] = object.parent;
    if (!object.prefab.empty()) o["prefab"] = object.prefab;
    if (!object.tag.empty()) o["tag"] = object.tag;
    if (!object.active) o["active"] = false;
    if (object.position != Vec3(0)) o["position"] = scenegen::ToJson(object.position);
    if (object.rotation != Vec3(0)) o["rotation"] = scenegen::ToJson(object.rotation);
    if (object.scale != Vec3(1)) o["scale"] = scenegen::ToJson(object.scale);
    // On a collision the first object keeps the id; the file is then refused as a whole.
    places_.emplace(id, objects_.size());
    paths_.emplace(id, path);
    // Must come after the place is recorded, since that took the size before this push as the
    // index.
    objects_.push_back(std::move(o));
    return id;
}

Json& SceneFile::Object(int id) {
    const auto it = places_.find(id);
    if (it == places_.end()) throw std::out_of_range("no object " + std::to_string(id));
    return objects_[it->second];
}

void SceneFile::AddComponent(int id, const std::string& type, Json fields, bool enabled) {
    Json& components = Object(id)["components"];
    if (components.is_null()) components = Json::array();
    Json c = {{"type", type}, {"fields", std::move(fields)}};
    if (!enabled) c["enabled"] = false;
    components.push_back(std::move(c));
}

Json& SceneFile::Fields(int id, const std::string& type) {
    // An object without components yields nothing to loop over, and AddComponent then creates the
    // array and appends the entry returned below.
    for (Json& c : Object(id)["components"])
        if (c["type"] == type) return c["fields"];
    AddComponent(id, type);
    return Object(id)["components"].back()["fields"];
}

void SceneFile::Override(int id, const std::string& type, Json fields) {
    Json& overrides = Object(id)["overrides"];
    // Merges field by field: a repeated key takes the new value, and earlier overrides of other
    // fields stay.
    for (auto& [key, value] : fields.items()) overrides[type][key] = value;
}

void SceneFile::SetScale(int id, Vec3 scale) {
    Json& o = Object(id);
    // Removing a unit scale leaves the entry as Add would have written it.
    if (scale == Vec3(1)) o.erase("scale");
    else o["scale"] = scenegen::ToJson(scale);
}

}  // namespace scenegen
