/*
 * Helpers that the rules share for naming objects and following the scene file's references to
 * loaded ones.
 */
#include "app/check/CheckedScene.h"

#include "engine/core/Transform.h"

#include <fmt/format.h>

namespace check {

std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name();
    // Walks upwards and puts each name in front: "Finish", "Level 3/Finish", "Levels/Level
    // 3/Finish".
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->name() + "/" + path;
    return path;
}

const Json& FieldOf(const Json& fields, const std::string& key) {
    // Static, so that the returned reference stays valid after the call.
    static const Json none;
    return fields.is_object() && fields.contains(key) ? fields[key] : none;
}

engine::GameObject* ReferencedObject(const CheckedScene& scene, const Json& reference, std::string& problem) {
    if (reference.is_null()) {
        problem = "is not set";
        return nullptr;
    }
    // Text such as "12" or a fraction such as 12.5 is refused here, before get reads it as an
    // integer.
    if (!reference.is_number_integer()) {
        problem = "holds " + reference.dump() + " where an object id belongs";
        return nullptr;
    }
    engine::GameObject* go = scene.file.Loaded(reference.get<int64_t>());
    if (!go) problem = fmt::format("names object {}, which was not loaded", reference.get<int64_t>());
    return go;
}

}  // namespace check
