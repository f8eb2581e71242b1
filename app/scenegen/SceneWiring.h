// SceneWiring: the fields of a game scene's managers and runner that tie them to the levels, the
// runner's parts and the interface, with the tables they carry (sounds, texts, rewards). The
// build's scene and the game's test scenes are wired by the same function, so a change of the
// wiring is made once.
#pragma once

#include "app/scenegen/Interface.h"
#include "app/scenegen/SceneFile.h"

#include <vector>

namespace scenegen {

/// The objects that carry the managers, made by the scene in the order it lists them.
struct ManagerIds {
    int gameManager = 0, audioManager = 0, uiManager = 0, challangeManager = 0, pauseMenu = 0, levelReward = 0;
};

/// The runner's objects that the Player's fields name.
struct RunnerIds {
    int player = 0, holder = 0, stick = 0, bite = 0, burp = 0, emptySkewerPoint = 0;
    std::vector<int> pickup, loss;
    int leftWall = 0, rightWall = 0;
};

/// What each level asks of the managers, one entry a level (unlocks may be fewer): its order
/// (the ChallangeManager's "_Challange" entries), its head and the head's voice, and the kind it
/// unlocks.
struct LevelWiring {
    int container = 0;
    Json orders = Json::array(), heads = Json::array(), isMale = Json::array();
    Json unlockNames = Json::array(), unlockPictures = Json::array();
    /// The picture of every ingredient kind, by kind.
    Json ingredientSprites = Json::array();
};

/// The runner's pace, in world units a second and the joystick's reach, and how close pickups
/// follow each other to count towards a combo, in seconds.
struct RunnerTuning {
    float speed = 0, sensitivity = 0, comboWindow = 0;
};

struct SceneWiring {
    ManagerIds managers;
    RunnerIds runner;
    InterfaceIds ui;
    LevelWiring levels;
    RunnerTuning tuning;
};

/// Adds the components of the managers, the pause menu, the level reward and the runner's Player.
void WireScene(SceneFile& scene, const SceneWiring& wiring);

/// One line of an order, as the ChallangeManager holds it.
Json OrderLineJson(int kind, int totalCount);

}  // namespace scenegen
