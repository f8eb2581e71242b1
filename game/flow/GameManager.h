// GameManager: decides which level is played, stores the player's progress, marks the start,
// completion and failure of a run, and reloads the scene after every result.
#pragma once

#include "game/flow/FailCause.h"
#include "utilities/Singleton.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"

#include <vector>

class GameManager : public TALVOR::Singleton<GameManager> {
    ENGINE_COMPONENT(GameManager, "GameManager", TALVOR::Singleton<GameManager>)
public:
    static void Reflect(engine::TypeBuilder& t);

    /// Container whose children are the level objects; a child's index is its level index.
    engine::Ref<engine::Transform> levels;
    bool isLevelComplete = false;
    bool isGameOver = false;
    /// Why the run was lost; set together with isGameOver.
    FailCause failCause = FailCause::None;
    bool isGameStart = false;
    /// The level number the player sees, from 1.
    int levelCounter = 0;
    /// The index of the level object in play, from 0.
    int levelManager = 0;

    /// Replaces the singleton's creation step: shows the stored level and its head.
    void Awake() override;

    void OnTapToStart();
    void OnRestartGame();
    void OnLevelCompleted();
    void OnLevelFail();
    void DoSlowmotion();
    engine::Coroutine DelayResetTime();

private:
    void LevelStartEvent(int LevelNo);
    void LevelCompleteEvent(int LevelNo);
    void LevelFailEvent(int LevelNo);
    int LevelIndexInRange(int stored) const;
    static int LevelNumberInRange(int stored);
    void ShowHead();

    engine::Ref<engine::GameObject> balloon;
    engine::Ref<engine::Text> levelNumber;
    /// The level label of the main page.
    engine::Ref<engine::Text> menuLevelNumber;
    std::vector<engine::Ref<engine::Animator>> heads;
};
