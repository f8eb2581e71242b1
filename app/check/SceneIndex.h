// SceneIndex: the scene file as data, beside the scene the engine built from it. Many fields the
// game relies on are private to its components, so the checker reads what they hold from the
// file (object ids and values, with templates expanded as the loader expands them) and finds the
// loaded object that each object of the file became.
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace check {

using Json = nlohmann::json;

/// The string member `key` of a JSON object; empty when there is none or it is no string.
std::string TextOf(const Json& object, const std::string& key);

/// A component written in the file, with its fields as the loader applies them: a template
/// root's fields with the instance's overrides laid over them.
struct FileComponent {
    /// The scene file's id of the object; -1 for an object inside a template.
    int64_t id = -1;
    /// The name the loaded object carries.
    std::string objectName;
    Json fields = Json::object();
};

class SceneIndex {
public:
    /// Indexes `scene`, the parsed scene file; templates are read through `assets`.
    SceneIndex(Json scene, engine::Assets& assets);

    /// Every component of `type` in file order, templates expanded where they are instanced.
    std::vector<FileComponent> ComponentsOf(std::string_view type) const;
    std::optional<FileComponent> FirstComponentOf(std::string_view type) const;

    /// Pairs the file's objects with the loaded ones (call once the scene has loaded). Objects
    /// are paired by name, in order, level by level down the hierarchy, past the objects that a
    /// template brings along.
    void MatchLoaded(const engine::Scene& scene, const engine::Scene& persistent);
    /// The loaded object built from the file's object `id`; nullptr when there is none.
    engine::GameObject* Loaded(int64_t id) const;

private:
    /// What an instance gives the root of the template it instances.
    struct Placement {
        int64_t id = -1;
        std::string name;
        /// Applied in order, later ones winning.
        std::vector<const Json*> overrides;
    };

    const Json* Template(const Json& entry) const;
    static const Json* TemplateRoot(const Json& objects);
    std::string LoadedName(const Json& entry, int depth = 0) const;
    size_t TemplateChildCount(const Json& entry, int depth = 0) const;
    void Collect(const Json& objects, std::string_view type, const Placement* root, std::vector<FileComponent>& out,
                 int depth) const;
    void MatchSiblings(const std::vector<int64_t>& fileIds, const std::vector<engine::GameObject*>& loaded);
    void MatchChildren(int64_t id, engine::GameObject& loaded);

    Json scene_;
    engine::Assets& assets_;
    std::unordered_map<int64_t, const Json*> entries_;
    std::vector<int64_t> roots_;
    std::unordered_map<int64_t, std::vector<int64_t>> children_;
    std::unordered_map<int64_t, engine::Ref<engine::GameObject>> loaded_;
};

}  // namespace check
