// PauseMenu: the pause button of the run and the panel it opens. A pause stops game time and
// every sound until the player resumes, restarts the level or goes home to the main page; the
// button is there only while the character runs.
#pragma once

#include "engine/core/GameObject.h"

class PauseMenu : public engine::Component {
    ENGINE_COMPONENT(PauseMenu, "PauseMenu", engine::Component)
public:
    static void Reflect(engine::TypeBuilder& t);

    /// Takes over a restart asked for before the scene reload.
    void Start() override;
    /// Hides the pause button once the run is over; starts a restarted level's run.
    void Update() override;

    void OnPause();
    void OnResume();
    /// Plays the level again from its start, without the main page.
    void OnRestart();
    /// Back to the main page.
    void OnHome();

private:
    void Unpause();

    engine::Ref<engine::GameObject> pauseButton;
    engine::Ref<engine::GameObject> pausePanel;
    bool paused = false;
    float timeScaleBefore = 1;
    bool audioPausedBefore = false;
    bool startRun = false;
    /// Asked by a restart, carried across the scene reload to the next menu's first frame.
    static inline bool runOnLoad = false;
};
