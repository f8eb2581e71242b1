// Prefab: an object template from a file of the content folder (same format as a scene file),
// instanced into the current scene with Instantiate.
#pragma once

#include "engine/core/Assets.h"
#include "engine/math/Math.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

/// Templates instanced inside templates more deeply than this are refused, as a loop would be.
constexpr int MAX_TEMPLATE_DEPTH = 8;

class Prefab : public Asset {
public:
    nlohmann::json data;
    /// Name of the template's root object.
    std::string RootName() const;
};

template <>
struct AssetLoader<Prefab> {
    static std::shared_ptr<Prefab> Load(const std::filesystem::path& file, Assets& assets);
};

/// Builds a copy of the template in the current scene, under `parent` (local placement kept).
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation);

/// The resource folder: templates under content/Resources/<folder>, listed by file name.
struct Resources {
    static std::vector<std::shared_ptr<Prefab>> LoadAll(const std::string& folder);
    static std::shared_ptr<Prefab> Load(const std::string& path);
};

}  // namespace engine
