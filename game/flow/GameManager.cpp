/*
 * Turns the stored progress into the level on screen and moves that progress on as runs end. Awake
 * reads a level index and a level number, brings both into range, then shows that level object and
 * its head. OnTapToStart marks the run as started and passes the tap to the order manager;
 * OnLevelCompleted advances and stores both values, while OnLevelFail leaves them alone, so the
 * same level comes up again. Neither result changes the level objects on screen: a later Awake
 * does that, after OnRestartGame has loaded the scene.
 */
#include "game/flow/GameManager.h"

#include "game/flow/LevelWalk.h"
#include "game/orders/ChallangeManager.h"
#include "game/player/Player.h"
#include "game/services/FacebookAnalytics.h"
#include "game/ui/AudioManager.h"
#include "game/ui/UIManager.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <limits>

using namespace engine;

namespace {
constexpr const char* kLevelManagerKey = "LevelManager";
constexpr const char* kLevelCounterKey = "LevelCounter";
}  // namespace

void GameManager::Reflect(TypeBuilder& t) {
    t.Field("levels", &GameManager::levels);
    t.Field("balloon", &GameManager::balloon);
    t.Field("levelNumber", &GameManager::levelNumber);
    t.Field("menuLevelNumber", &GameManager::menuLevelNumber);
    t.Field("heads", &GameManager::heads);
    t.Method("OnTapToStart", &GameManager::OnTapToStart);
    t.Method("OnRestartGame", &GameManager::OnRestartGame);
    t.Method("OnLevelCompleted", &GameManager::OnLevelCompleted);
    t.Method("OnLevelFail", &GameManager::OnLevelFail);
    t.Method("DoSlowmotion", &GameManager::DoSlowmotion);
}

void GameManager::Awake() {
    Application::SetTargetFrameRate(60);
    Application::SetVSyncCount(0);
    Transform* container = levels.Get();
    if (!container) {
        Log::Error("GameManager: the levels container is missing.");
        return;
    }
    // Every level object is hidden first, so that only the chosen one shows, whichever was left
    // active in the scene.
    for (int i = 0; i < container->childCount(); ++i) container->GetChild(i)->gameObject().SetActive(false);
    // LevelIndexInRange reads the container without a check of its own, so this must stay below
    // the null test above.
    levelManager = LevelIndexInRange(PlayerPrefs::GetInt(kLevelManagerKey, 0));
    if (Transform* level = container->GetChild(levelManager)) level->gameObject().SetActive(true);
    levelCounter = LevelNumberInRange(PlayerPrefs::GetInt(kLevelCounterKey, 1));
    for (Text* label : {levelNumber.Get(), menuLevelNumber.Get()})
        if (label) label->text = "LEVEL " + std::to_string(levelCounter);
    ShowHead();
}

// Maps an index outside the range back into the repeating part of the walk. With 5 usable levels
// and repetition from index 2, a stored 7 gives 2 + (7 - 2) % 3 = 4, and a stored 5 gives 2. With
// 2 or fewer usable levels it gives 0, which also keeps the modulo from dividing by zero.
int GameManager::LevelIndexInRange(int stored) const {
    // Every index in play must have both its level object and its head.
    const int count = std::min(levels->childCount(), static_cast<int>(heads.size()));
    int index = stored;
    if (stored < 0) index = 0;
    else if (stored >= count) index = count > kFirstRepeatedLevel
                                          ? kFirstRepeatedLevel + (stored - kFirstRepeatedLevel) % (count - kFirstRepeatedLevel)
                                          : 0;
    if (index != stored)
        Log::Warning(fmt::format("The stored level index {} is not one of the {} level objects with a head; level "
                                 "index {} is played.",
                                 stored, count, index));
    return index;
}

int GameManager::LevelNumberInRange(int stored) {
    if (stored >= 1) return stored;
    Log::Warning(fmt::format("The stored level number {} is below 1; the level number 1 is shown.", stored));
    return 1;
}

// The head shares the level's index. It is also handed to the player as _Animator, through which
// the start sequence later finds it; with no head in the list, the player's _Animator stays as it
// was.
void GameManager::ShowHead() {
    if (levelManager >= static_cast<int>(heads.size()) || !heads[static_cast<size_t>(levelManager)]) {
        Log::Error(fmt::format("GameManager: there is no head for level index {}.", levelManager));
        return;
    }
    Animator* head = heads[static_cast<size_t>(levelManager)].Get();
    head->gameObject().SetActive(true);
    if (Player* player = Player::Instance()) player->_Animator = head;
}

void GameManager::OnTapToStart() {
    isGameStart = true;
    LevelStartEvent(levelCounter);
    if (ChallangeManager* orders = ChallangeManager::Instance()) orders->OnTapToStart();
    if (UIManager* ui = UIManager::Instance(); ui && ui->mainPagePanel) ui->mainPagePanel->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("Button");
}

void GameManager::OnLevelCompleted() {
    levelManager++;
    // With 5 level objects, finishing index 4 gives 5, which wraps to 2. The level number does not
    // wrap; it goes on counting.
    if (levels && levelManager == levels->childCount()) levelManager = kFirstRepeatedLevel;
    // Sent before the number goes up, so the event carries the level just finished.
    LevelCompleteEvent(levelCounter);
    // Adding 1 to the highest int would be undefined behaviour.
    if (levelCounter == std::numeric_limits<int>::max())
        Log::Warning(fmt::format("The level number {} is the highest there is; it stays.", levelCounter));
    else levelCounter++;
    PlayerPrefs::SetInt(kLevelManagerKey, levelManager);
    PlayerPrefs::SetInt(kLevelCounterKey, levelCounter);
    PlayerPrefs::RequestSave();
}

void GameManager::OnLevelFail() {
    LevelFailEvent(levelCounter);
    PlayerPrefs::RequestSave();
}

void GameManager::OnRestartGame() { SceneManager::LoadScene(0); }

void GameManager::DoSlowmotion() {
    Time::SetTimeScale(0.05f);
    // The physics step shrinks with the time scale: 0.05 * 0.02 = 0.001 game seconds, which still
    // comes to 50 steps per real second.
    Time::SetFixedDeltaTime(Time::timeScale() * 0.02f);
    if (GameManager* self = Instance()) StartCoroutine(self->DelayResetTime());
}

// Waits in real time, because at a scale of 0.05 a scaled wait of 0.65 s would last 13 s. The
// player's speed returns after 0.65 s and the time scale after 1.3 s.
Coroutine GameManager::DelayResetTime() {
    co_await WaitForSecondsRealtime(0.65);
    if (Player* player = Player::Instance()) player->speed = player->defaultSpeed;
    co_await WaitForSecondsRealtime(0.65);
    Time::SetTimeScale(1.0f);
}

namespace {
// The log line is written first, so it appears even when the event is dropped for want of an
// analytics object.
void SendLevelEvent(const char* logLine, const char* event, int levelNo) {
    Log::Info(logLine + std::to_string(levelNo));
    FacebookAnalytics* analytics = FacebookAnalytics::instance.Get();
    if (!analytics) {
        Log::Warning(std::string("There is no analytics object; the event ") + event + " is dropped.");
        return;
    }
    analytics->LogCustomEvent(event, "level", levelNo);
}
}  // namespace

void GameManager::LevelStartEvent(int LevelNo) { SendLevelEvent("Game Started level:- ", "level_started", LevelNo); }
void GameManager::LevelCompleteEvent(int LevelNo) {
    SendLevelEvent("Game complete level:- ", "level_complete", LevelNo);
}
void GameManager::LevelFailEvent(int LevelNo) { SendLevelEvent("Game fail level:- ", "level_failed", LevelNo); }
