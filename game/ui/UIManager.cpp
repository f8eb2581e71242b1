/*
 * Moves the player through the screens, from the start tap to the result and on to the next level.
 * The end of a run comes in through OnLevelComplete or OnLevelFail, which hide the joystick, open
 * their panel and let SlideIn bring in its background and button. The slides run as tweens that
 * report each position to a method here by name. A win is handed to GameManager as completed in
 * OnContinue, not when its screen opens.
 */
#include "game/ui/UIManager.h"

#include "game/flow/GameManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/UnlockPanel.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {
// The result screens' buttons always slide between these anchored positions.
constexpr Vector2 kButtonFrom{0, -167};
constexpr Vector2 kButtonTo{0, 228};
}  // namespace

void UIManager::Reflect(TypeBuilder& t) {
    t.Field("mainPagePanel", &UIManager::mainPagePanel);
    t.Field("tapToStartButton", &UIManager::tapToStartButton);
    t.Field("inGamePanel", &UIManager::inGamePanel);
    t.Field("joyStick", &UIManager::joyStick);
    t.Field("tapHand", &UIManager::tapHand);
    t.Field("levelCompletePanel", &UIManager::levelCompletePanel);
    t.Field("levelCompleteBg", &UIManager::levelCompleteBg);
    t.Field("continueButton", &UIManager::continueButton);
    t.Field("levelCounter", &UIManager::levelCounter);
    t.Field("levelReward", &UIManager::levelReward);
    t.Field("levelFailPanel", &UIManager::levelFailPanel);
    t.Field("levelFailBg", &UIManager::levelFailBg);
    t.Field("tryAgain", &UIManager::tryAgain);
    t.Field("failCauseText", &UIManager::failCauseText);
    t.Field("failCauseTexts", &UIManager::failCauseTexts);
    t.Field("ingredientSprites", &UIManager::ingredientSprites);
    t.Field("unclockPanel", &UIManager::unclockPanel);
    t.Field("unlockIngredienText", &UIManager::unlockIngredienText);
    t.Field("unlockIngredientName", &UIManager::unlockIngredientName);
    t.Field("unlockImage", &UIManager::unlockImage);
    t.Field("unlockImageSpirite", &UIManager::unlockImageSpirite);
    t.Method("OnTapToStart", &UIManager::OnTapToStart);
    t.Method("OnLevelComplete", &UIManager::OnLevelComplete);
    t.Method("OnContinue", &UIManager::OnContinue);
    t.Method("OnLevelFail", &UIManager::OnLevelFail);
    // SlideIn's tweens reach these four methods through strings, so a rename has to be made here,
    // in the method and in the SlideIn call together.
    t.Method("LevelCompleteBg", &UIManager::LevelCompleteBg);
    t.Method("ContinueButton", &UIManager::ContinueButton);
    t.Method("LevelFailBg", &UIManager::LevelFailBg);
    t.Method("TryAgain", &UIManager::TryAgain);
}

// The result is null when the scene holds no UIManager, so callers have to test it; the search is
// then repeated on the next call.
UIManager* UIManager::Instance() {
    if (UIManager* live = instance.Get()) return live;
    instance = FindObjectOfType<UIManager>();
    return instance.Get();
}

void UIManager::Start() {
    if (tapToStartButton)
        Tween::ScaleTo(*tapToStartButton, Vector3(0.8f),
                       {.time = 0.75f, .easing = Ease::Linear, .loop = LoopType::PingPong});
}

void UIManager::OnTapToStart() {
    if (mainPagePanel) mainPagePanel->SetActive(false);
    if (inGamePanel) inGamePanel->SetActive(true);
    if (joyStick) joyStick->SetActive(true);
}

// The background slides from wherever it stands to (0, 0), the button between the fixed positions.
// Each tween belongs to the object it moves, but its callback is sent to this component's object,
// where the named methods live. A missing background or button skips its own slide without
// stopping the other.
void UIManager::SlideIn(RectTransform* background, const char* backgroundCallback, RectTransform* button,
                        const char* buttonCallback) {
    if (background)
        Tween::ValueTo(background->gameObject(), background->anchoredPosition(), Vector2(0, 0),
                       {.time = 0.3f, .onUpdate = backgroundCallback, .onUpdateTarget = &gameObject()});
    if (button)
        Tween::ValueTo(button->gameObject(), kButtonFrom, kButtonTo,
                       {.time = 0.3f, .onUpdate = buttonCallback, .onUpdateTarget = &gameObject()});
}

void UIManager::OnLevelComplete() {
    if (UIManager* ui = Instance(); ui && ui->joyStick) ui->joyStick->SetActive(false);
    if (levelCompletePanel) levelCompletePanel->SetActive(true);
    GameManager* gm = GameManager::Instance();
    // Read while the finished level is still the current one: OnLevelCompleted is not called from
    // here until the player continues.
    if (levelCounter && gm) levelCounter->text = "LEVEL " + std::to_string(gm->levelCounter);
    SlideIn(levelCompleteBg.Get(), "LevelCompleteBg", continueButton.Get(), "ContinueButton");
    if (levelReward) levelReward->Award();
}

// GameManager must hold the fail cause before this runs, since the text is written before its own
// OnLevelFail is called.
void UIManager::OnLevelFail() {
    if (UIManager* ui = Instance(); ui && ui->joyStick) ui->joyStick->SetActive(false);
    if (levelFailPanel) levelFailPanel->SetActive(true);
    ShowFailCause();
    SlideIn(levelFailBg.Get(), "LevelFailBg", tryAgain.Get(), "TryAgain");
    if (GameManager* gm = GameManager::Instance()) gm->OnLevelFail();
}

void UIManager::ShowFailCause() {
    const GameManager* gm = GameManager::Instance();
    if (!gm || !failCauseText || gm->failCause == FailCause::None) return;
    // The test for None above keeps 0 from reaching this subtraction, where it would wrap round to
    // a huge index.
    const auto i = static_cast<size_t>(gm->failCause) - 1;
    if (i < failCauseTexts.size()) failCauseText->text = failCauseTexts[i];
    else Log::Error(fmt::format("There is no fail screen text for the cause {}.", static_cast<int>(gm->failCause)));
}

void UIManager::OnContinue() {
    // The continue button still takes taps while the unlock panel pops up over it: a second
    // tap must not complete the level again.
    if (hasContinued) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Set after the GameManager test, so a tap that finds no manager does not use up the one
    // continue.
    hasContinued = true;
    // With the limit at 7, a counter of 7 still opens the unlock panel and 8 goes straight to the
    // reload. The unlock path below does not call OnRestartGame, which would reload the scene
    // while the panel is opening.
    if (gm->levelCounter > kLastLevelWithUnlock) {
        gm->OnLevelCompleted();
        gm->OnRestartGame();
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("IngredientUnlock");
    // The level index is taken before OnLevelCompleted runs, so the panel shows what the level
    // just won unlocks.
    ShowUnlockedIngredient(gm->levelManager);
    gm->OnLevelCompleted();
}

void UIManager::ShowUnlockedIngredient(int levelIndex) {
    const auto i = static_cast<size_t>(levelIndex);
    // Sprites and names are parallel lists: the index has to be valid in both, or neither is
    // written and the panel keeps the picture and text it had.
    if (levelIndex < 0 || i >= unlockImageSpirite.size() || i >= unlockIngredientName.size()) {
        Log::Error(fmt::format("There is no unlocked ingredient for level index {}.", levelIndex));
    } else {
        if (unlockImage) unlockImage->sprite = unlockImageSpirite[i];
        if (unlockIngredienText) unlockIngredienText->text = unlockIngredientName[i];
    }
    // The panel opens even when no ingredient was found, because by now the continue button no
    // longer reacts and would leave the player on a dead screen.
    if (unclockPanel) {
        unclockPanel->SetActive(true);
        Tween::ScaleTo(*unclockPanel, Vector3(1.0f), {.time = 0.65f});
    }
}

void UIManager::SetAnchored(const Ref<RectTransform>& rect, Vector2 position) {
    if (rect) rect->SetAnchoredPosition(position);
}

// Called by the slide tweens on each update with the position to apply; a rect that is missing is
// skipped.
void UIManager::LevelCompleteBg(Vector2 position) { SetAnchored(levelCompleteBg, position); }
void UIManager::ContinueButton(Vector2 position) { SetAnchored(continueButton, position); }
void UIManager::LevelFailBg(Vector2 position) { SetAnchored(levelFailBg, position); }
void UIManager::TryAgain(Vector2 position) { SetAnchored(tryAgain, position); }
