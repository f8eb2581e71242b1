// CheckedScene: the loaded scene as the rules see it: the engine that loaded it, the file it
// came from, the error lines of the load, every loaded object and the game's managers. Built
// once the scene has loaded and read while no frame runs.
#pragma once

#include "app/check/SceneIndex.h"

#include "game/flow/GameManager.h"
#include "game/orders/ChallangeManager.h"
#include "game/player/Player.h"
#include "game/ui/AudioManager.h"
#include "game/ui/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <optional>
#include <string>
#include <vector>

namespace check {

struct CheckedScene {
    CheckedScene(engine::Engine& engine, const SceneIndex& file) : engine(engine), file(file) {}

    engine::Engine& engine;
    const SceneIndex& file;
    /// The scene file as the checker was given it; findings about the whole file name it.
    std::string sceneName;
    std::vector<std::string> loadErrors;
    /// Every loaded object, active or not, in hierarchy order.
    std::vector<engine::Ref<engine::GameObject>> objects;
    /// The level objects, in level-index order: the children of GameManager.levels.
    std::vector<engine::Ref<engine::GameObject>> levels;

    // The first of each manager, active or not; empty when the scene has none.
    engine::Ref<GameManager> gameManager;
    engine::Ref<Player> player;
    engine::Ref<UIManager> ui;
    engine::Ref<AudioManager> audio;
    engine::Ref<ChallangeManager> orders;

    int levelCount() const { return static_cast<int>(levels.size()); }

    /// Every component of type T on the loaded objects, active or not, in hierarchy order.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> out;
        for (const auto& go : objects)
            if (go)
                for (T* c : go->GetComponents<T>()) out.push_back(c);
        return out;
    }
};

/// The object's names from its root down, joined by "/": "Levels/Level 3/Finish".
std::string PathOf(const engine::GameObject& go);

/// The value of `fields[key]`; null when the field is absent.
const Json& FieldOf(const Json& fields, const std::string& key);

/// The loaded object that a reference (an object id of the file) names, or nullptr with
/// `problem` saying why: "is not set", "names object 12, which was not loaded".
engine::GameObject* ReferencedObject(const CheckedScene& scene, const Json& reference, std::string& problem);

}  // namespace check
