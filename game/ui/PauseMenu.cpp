/*
 * Freezes and releases the run. OnPause saves the time scale and the audio pause state before
 * changing them, and resume, restart and home each go through Unpause, which puts them back.
 * Restart and home then make the same OnRestartGame call; they differ in the static runOnLoad,
 * which the next menu's Start moves into startRun for its first Update to act on.
 */
#include "game/ui/PauseMenu.h"

#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "game/ui/AudioManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"

using namespace engine;

void PauseMenu::Reflect(TypeBuilder& t) {
    t.Field("pauseButton", &PauseMenu::pauseButton);
    t.Field("pausePanel", &PauseMenu::pausePanel);
    t.Method("OnPause", &PauseMenu::OnPause);
    t.Method("OnResume", &PauseMenu::OnResume);
    t.Method("OnRestart", &PauseMenu::OnRestart);
    t.Method("OnHome", &PauseMenu::OnHome);
}

void PauseMenu::Start() {
    // Only a menu of the reloaded scene starts: the one that asked may still see its own frame.
    startRun = runOnLoad;
    // Cleared once taken, so that a later trip home does not start a run by itself.
    runOnLoad = false;
}

void PauseMenu::Update() {
    // The first update runs after every component's start, so the order panel is filled by then.
    if (startRun) {
        startRun = false;
        if (GameManager* gm = GameManager::Instance()) gm->OnTapToStart();
    }
    const Player* player = Player::Instance();
    if (pauseButton && pauseButton->activeSelf() && player && player->finished()) pauseButton->SetActive(false);
}

void PauseMenu::OnPause() {
    // A second pause would save the frozen state as the one to restore, and resuming would leave
    // the game stopped.
    if (paused) return;
    paused = true;
    timeScaleBefore = Time::timeScale();
    audioPausedBefore = AudioListener::pause();
    Time::SetTimeScale(0);
    AudioListener::SetPause(true);
    if (pausePanel) pausePanel->SetActive(true);
    if (pauseButton) pauseButton->SetActive(false);
}

void PauseMenu::Unpause() {
    if (!paused) return;
    paused = false;
    Time::SetTimeScale(timeScaleBefore);
    AudioListener::SetPause(audioPausedBefore);
    if (pausePanel) pausePanel->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("Button");
}

void PauseMenu::OnResume() {
    if (!paused) return;
    Unpause();
    if (pauseButton) pauseButton->SetActive(true);
}

void PauseMenu::OnRestart() {
    if (!paused) return;
    Unpause();
    // Set before the reload is asked for, so the new scene's menu finds it.
    runOnLoad = true;
    if (GameManager* gm = GameManager::Instance()) gm->OnRestartGame();
}

void PauseMenu::OnHome() {
    if (!paused) return;
    Unpause();
    if (GameManager* gm = GameManager::Instance()) gm->OnRestartGame();
}
