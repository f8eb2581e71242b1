// UIManager: the game's screens. It switches panels, writes the level label, slides the result
// screens into place and shows the ingredient that a completed level unlocked.
#pragma once

#include "game/ui/LevelReward.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

class UIManager : public engine::Component {
    ENGINE_COMPONENT(UIManager, "UIManager", engine::Component)
public:
    static void Reflect(engine::TypeBuilder& t);

    /// The scene's UIManager (found on first use and after a reload); never creates one.
    static UIManager* Instance();

    // Main Page Panel
    engine::Ref<engine::GameObject> mainPagePanel;
    // InGame UI
    engine::Ref<engine::GameObject> joyStick;
    engine::Ref<engine::GameObject> tapHand;
    // Ingredient Sprites, one per ingredient kind
    std::vector<std::shared_ptr<engine::Sprite>> ingredientSprites;

    void Start() override;

    void OnTapToStart();
    void OnLevelComplete();
    void OnContinue();
    void OnLevelFail();
    void LevelCompleteBg(engine::Vector2 position);
    void ContinueButton(engine::Vector2 position);
    void LevelFailBg(engine::Vector2 position);
    void TryAgain(engine::Vector2 position);

private:
    void SlideIn(engine::RectTransform* background, const char* backgroundCallback, engine::RectTransform* button,
                 const char* buttonCallback);
    static void SetAnchored(const engine::Ref<engine::RectTransform>& rect, engine::Vector2 position);
    void ShowFailCause();
    void ShowUnlockedIngredient(int levelIndex);

    static inline engine::Ref<UIManager> instance;
    engine::Ref<engine::GameObject> tapToStartButton;
    engine::Ref<engine::GameObject> inGamePanel;
    // Level Complete
    engine::Ref<engine::GameObject> levelCompletePanel;
    engine::Ref<engine::RectTransform> levelCompleteBg;
    engine::Ref<engine::RectTransform> continueButton;
    engine::Ref<engine::Text> levelCounter;
    engine::Ref<LevelReward> levelReward;
    // Level Fail
    engine::Ref<engine::GameObject> levelFailPanel;
    engine::Ref<engine::RectTransform> levelFailBg;
    engine::Ref<engine::RectTransform> tryAgain;
    /// The fail screen's line that names why the run was lost: entry 0 for a fall, 1 for an
    /// empty skewer (FailCause's number less one).
    engine::Ref<engine::Text> failCauseText;
    std::vector<std::string> failCauseTexts;
    // Unlock Ingredients
    engine::Ref<engine::GameObject> unclockPanel;
    engine::Ref<engine::Text> unlockIngredienText;
    std::vector<std::string> unlockIngredientName;
    engine::Ref<engine::Image> unlockImage;
    std::vector<std::shared_ptr<engine::Sprite>> unlockImageSpirite;
    /// The level-complete screen acts on its first continue only; the scene reload clears it.
    bool hasContinued = false;
};
