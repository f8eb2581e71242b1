// SceneBuilder: builds objects from scene and prefab files into the current scene.
//
// A file holds {"objects": [...]}; each object has an "id" (unique in its file), and optionally
// "name", "tag", "layer", "active", "parent" (an id), "position", "rotation" (Euler degrees),
// "scale" and "components": [{"type": "Player", "enabled": true, "fields": {...}}].
// An object with "prefab": "path.json" is an instance of that template; its "overrides" map a
// component type of the template's root to fields that replace the template's values.
// Fields that name objects hold ids of the same file.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ReflectionImpl.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Prefab;
class PreparedScene;
class Scene;

class SceneBuilder : public LoadContext {
public:
    /// Objects are made in `target`; `outer` is the builder of the file whose object instances
    /// this template, if any.
    SceneBuilder(Engine& engine, Scene& target, std::string fileName, const SceneBuilder* outer = nullptr);
    ~SceneBuilder() override;

    /// Builds every object of a scene file, not yet placed; `roots` gets the file's top-level
    /// objects in file order. False when the data is not a scene at all; problems with single
    /// objects are reported and skipped.
    bool BuildScene(const Json& data, std::vector<GameObject*>& roots);
    /// Builds a template's objects; returns its root (not yet placed), or nullptr.
    GameObject* BuildTemplate(const Json& data);
    /// Builds a scene file's objects as its entries are read, one at a time: AddObject for each
    /// entry of its "objects" in order, then FinishScene, which returns the file's top-level
    /// objects in file order. An entry is not kept once it is built.
    void AddObject(const Json& entry);
    std::vector<GameObject*> FinishScene();

    void Error(const std::string& message) override;
    void Defer(std::function<void()> fixup) override;
    GameObject* ResolveObject(int64_t id) override;
    Assets& assets() override;
    /// Every line this builder and the builders of its templates report from now on is also
    /// added to `lines`.
    void RecordErrorsIn(std::vector<std::string>& lines) { record_ = &lines; }

private:
    /// An object built from an entry, waiting for its parent to be set once all are built.
    struct Added {
        GameObject* object;
        Json id;
        Json parent;
    };
    /// AddObject for each entry of a file's "objects", then FinishScene.
    std::vector<GameObject*> BuildObjects(const Json& objects);
    GameObject* BuildOne(const Json& entry);
    GameObject* BuildInstance(const Json& entry);
    /// A copy of the template at `path`, built the first time this builder asks for it.
    GameObject* CopyOfTemplate(const std::string& path, const Prefab& prefab);
    std::string TemplateChainProblem(const std::string& path) const;
    bool CheckedString(const Json& entry, const char* key, std::string& out);
    void ReadTransform(const Json& entry, GameObject& go);
    void ReadComponents(const Json& list, GameObject& go);
    void ReadFields(const Json& fields, Component& c);
    void ApplyOverrides(const Json& overrides, GameObject& root);
    void RunFixups();

    Engine& engine_;
    Scene& target_;
    std::string file_;
    std::filesystem::path resolved_;  // the file's place in the content folder, to find template loops
    const SceneBuilder* outer_;
    std::vector<std::string>* record_;
    /// Where in the file the builder is, for its lines: the object, and the field being read.
    std::string Place() const;
    std::string place_;
    // Put together only when a line needs it: a scene reads tens of thousands of fields.
    struct FieldPlace {
        const std::string* type = nullptr;
        const std::string* key = nullptr;
    } field_;
    std::unordered_map<int64_t, GameObject*> ids_;
    std::vector<Added> added_;
    /// The templates this file instances, each built once: the scene file instances a few
    /// templates hundreds of times, and copying built objects is far cheaper than reading them
    /// again. A copy reports the lines its template's build reported, as a build would.
    struct KeptTemplate {
        std::unique_ptr<PreparedScene> prepared;
        std::vector<std::string> lines;
    };
    std::unordered_map<std::string, KeptTemplate> templates_;
    std::vector<std::function<void()>> fixups_;
};

}  // namespace engine
