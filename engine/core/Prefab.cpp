/*
 * Reads template files into Prefab assets and builds objects from them in the current scene.
 * Loading only parses and keeps the JSON; each Instantiate has a SceneBuilder make a new root from
 * it, sets the root's parent or position, and calls Engine::Place last. Resources turns folder and
 * file names into asset paths and loads them through the engine's assets.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"

#include <algorithm>

namespace engine {

std::string Prefab::RootName() const {
    // Looking up a key in a JSON value that is not an object gives end(), so malformed data yields
    // an empty name instead of an exception.
    const auto objects = data.find("objects");
    if (objects == data.end() || !objects->is_array() || objects->empty()) return {};
    const auto name = (*objects)[0].find("name");
    return name != (*objects)[0].end() && name->is_string() ? name->get<std::string>() : std::string();
}

std::shared_ptr<Prefab> AssetLoader<Prefab>::Load(const std::filesystem::path& file, Assets&) {
    auto prefab = std::make_shared<Prefab>();
    if (!ReadJsonFile(file, prefab->data)) return nullptr;
    return prefab;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    Engine& e = Engine::Current();
    SceneBuilder builder(e, e.scene(), prefab.assetPath().empty() ? "template" : prefab.assetPath());
    GameObject* root = builder.BuildTemplate(prefab.data);
    if (!root) return nullptr;
    if (parent) root->transform().SetParent(parent, false);
    e.Place(*root);
    return root;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation) {
    Engine& e = Engine::Current();
    SceneBuilder builder(e, e.scene(), prefab.assetPath().empty() ? "template" : prefab.assetPath());
    GameObject* root = builder.BuildTemplate(prefab.data);
    if (!root) return nullptr;
    // Set after the build, so these replace the placement the template gives its root.
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    e.Place(*root);
    return root;
}

std::vector<std::shared_ptr<Prefab>> Resources::LoadAll(const std::string& folder) {
    Engine& e = Engine::Current();
    const std::filesystem::path dir = e.assets().contentDir() / "Resources" / folder;
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code passed in, a missing folder gives an empty list rather than an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting makes the result the same on each machine.
    std::sort(files.begin(), files.end());
    std::vector<std::shared_ptr<Prefab>> out;
    for (const auto& f : files)
        if (auto p = e.assets().Load<Prefab>("Resources/" + folder + "/" + f)) out.push_back(std::move(p));
    return out;
}

std::shared_ptr<Prefab> Resources::Load(const std::string& path) {
    return Engine::Current().assets().Load<Prefab>("Resources/" + path + ".json");
}

}  // namespace engine
