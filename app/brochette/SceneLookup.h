// SceneLookup: the game's managers and the named objects of the scene in play, looked up once
// per scene rather than every frame (a scene holds thousands of objects). A new scene is noticed
// when the game manager it knew is gone with its scene.
#pragma once

#include "game/flow/GameManager.h"
#include "game/orders/ChallangeManager.h"
#include "game/player/Player.h"

#include <map>
#include <string>
#include <vector>


class SceneLookup {
public:
    /// Objects named in `names` are kept for Active().
    explicit SceneLookup(std::vector<std::string> names) : names_(std::move(names)) {}

    /// Looks again after a scene load; true when it has found a new scene's game manager.
    bool Refresh();

    GameManager* gameManager() const { return gameManager_.Get(); }
    Player* player() const { return player_.Get(); }
    ChallangeManager* orders() const { return orders_.Get(); }
    /// The first active object named `name` (one of the names given), or nullptr.
    engine::GameObject* Active(const std::string& name) const;

private:
    std::vector<std::string> names_;
    engine::Ref<GameManager> gameManager_;
    engine::Ref<Player> player_;
    engine::Ref<ChallangeManager> orders_;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> named_;
};
