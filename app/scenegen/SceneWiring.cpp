/*
 * Attaches the manager and player components to objects that are already in the scene, filling
 * their fields with object ids, clip paths and tuning values from SceneWiring. The target objects
 * must have been added first, because AddComponent throws for an id the file doesn't hold.
 * WireScene should run once per scene: AddComponent appends without looking for an existing
 * component, so a second run would duplicate them all. Field keys go into the file exactly as
 * spelled here, so correcting a spelling changes the output.
 */
#include "app/scenegen/SceneWiring.h"

namespace scenegen {

namespace {

// What a completed level earns: coins per ingredient on the skewer, per order line filled and
// per star.
constexpr int COINS_PER_INGREDIENT = 2, COINS_PER_LINE = 10, COINS_PER_STAR = 5;

// One row of the sound table; the pointers refer to string literals, so rows need no ownership.
struct SoundEntry {
    const char* name;
    const char* clip;
    float volume;
    bool loop;
};

// Theme and Burn are the looping entries. Theme, Bites, Male and Female name the first clip of the
// matching list in WireSound, so a renamed file has to be changed in both places.
const SoundEntry SOUNDS[] = {
    {"Theme", "sounds/theme_1.ogg", 0.45f, true},
    {"Button", "sounds/button.ogg", 0.9f, false},
    {"Fill", "sounds/fill.ogg", 0.8f, false},
    {"ChallangeComplete", "sounds/challange_complete.ogg", 0.9f, false},
    {"IngredientCollect", "sounds/ingredient_collect.ogg", 0.7f, false},
    {"Snatch", "sounds/snatch.ogg", 0.9f, false},
    {"Burn", "sounds/burn.ogg", 0.7f, true},
    {"GameOver", "sounds/game_over.ogg", 0.9f, false},
    {"Bites", "sounds/bite_1.ogg", 1.0f, false},
    {"Burp", "sounds/burp.ogg", 1.0f, false},
    {"Male", "sounds/male_yummy.ogg", 1.0f, false},
    {"Female", "sounds/female_yummy.ogg", 1.0f, false},
    {"LevelComplete", "sounds/level_complete.ogg", 0.9f, false},
    {"IngredientUnlock", "sounds/ingredient_unlock.ogg", 0.9f, false},
};

// Starts from an explicit array, so an empty list gives [] and not null. The order of the paths is
// kept.
Json Clips(std::initializer_list<const char*> paths) {
    Json out = Json::array();
    for (const char* p : paths) out.push_back(p);
    return out;
}

// Writes the rows in table order, all with pitch 1.
Json SoundTable() {
    Json out = Json::array();
    for (const SoundEntry& e : SOUNDS)
        out.push_back({{"name", e.name}, {"clip", e.clip}, {"volume", Round(e.volume)}, {"pitch", 1}, {"loop", e.loop}});
    return out;
}

// Keeps the slot order, which matters where several lists describe the same three slots, as in
// ChallangeManager.
Json Ids(const std::array<int, 3>& ids) { return Json::array({ids[0], ids[1], ids[2]}); }

// Connects level progress, pausing and the reward. With the rates above, 5 ingredients, 3 filled
// lines and 2 stars earn 10 + 30 + 10 = 50 coins. The balance delay grows with COINS_FLOWN: 10
// coins would give 1 + 1.35 = 2.35 seconds, where 1.35 is the one-second wait plus 0.35 for the
// flight. Changing the animation's timing means changing this sum as well.
void WireFlow(SceneFile& s, const SceneWiring& w) {
    const InterfaceIds& ui = w.ui;
    s.AddComponent(w.managers.gameManager, "GameManager",
                   {{"levels", w.levels.container}, {"levelNumber", ui.levelNumber}, {"menuLevelNumber", ui.menuLevelNumber},
                    {"heads", w.levels.heads}});
    s.AddComponent(w.managers.pauseMenu, "PauseMenu", {{"pauseButton", ui.pauseButton}, {"pausePanel", ui.pausePanel}});
    // The coins land on the balance after the animation's gathering (a coin a tenth of a second,
    // then a second's wait) and its flight.
    s.AddComponent(w.managers.levelReward, "LevelReward",
                   {{"stars", Ids(ui.stars)}, {"earnedText", ui.earnedText}, {"balanceText", ui.balanceText},
                    {"coinsPerIngredient", COINS_PER_INGREDIENT}, {"coinsPerLine", COINS_PER_LINE}, {"coinsPerStar", COINS_PER_STAR},
                    {"balanceDelay", Round(0.1f * COINS_FLOWN + 1.35f)}, {"balanceTime", 0.4}});
}

void WireSound(SceneFile& s, const SceneWiring& w) {
    const InterfaceIds& ui = w.ui;
    // Both button pairs list the on button first and the off button second; keep the two in the
    // same order.
    s.AddComponent(w.managers.audioManager, "AudioManager",
                   {{"themes", Clips({"sounds/theme_1.ogg", "sounds/theme_2.ogg"})},
                    {"bites", Clips({"sounds/bite_1.ogg", "sounds/bite_2.ogg", "sounds/bite_3.ogg"})},
                    {"maleVoice", Clips({"sounds/male_yummy.ogg", "sounds/male_delicious.ogg", "sounds/male_so_tasty.ogg"})},
                    {"femaleVoice", Clips({"sounds/female_yummy.ogg", "sounds/female_delicious.ogg", "sounds/female_so_tasty.ogg"})},
                    {"sounds", SoundTable()},
                    {"soundButtons", {ui.soundOnButton, ui.soundOffButton}},
                    {"vibrationButtons", {ui.vibrationOnButton, ui.vibrationOffButton}},
                    {"isMale", w.levels.isMale}});
}

void WireScreens(SceneFile& s, const SceneWiring& w) {
    const InterfaceIds& ui = w.ui;
    // The levelReward field holds the id of the object on which WireFlow puts the LevelReward
    // component, so both must use the same manager id. The two failure texts are told apart by
    // position alone, and their \n is a line break in the shown text.
    s.AddComponent(w.managers.uiManager, "UIManager",
                   {{"mainPagePanel", ui.mainPagePanel}, {"tapToStartButton", ui.tapToStartButton}, {"inGamePanel", ui.inGamePanel},
                    {"joyStick", ui.joyStick}, {"tapHand", ui.tapHand}, {"levelCompletePanel", ui.levelCompletePanel},
                    {"levelCompleteBg", ui.levelCompleteBg}, {"continueButton", ui.continueButton}, {"levelCounter", ui.levelCounter},
                    {"levelReward", w.managers.levelReward}, {"levelFailPanel", ui.levelFailPanel}, {"levelFailBg", ui.levelFailBg},
                    {"tryAgain", ui.tryAgain}, {"failCauseText", ui.failCauseText},
                    {"failCauseTexts", {"YOU FELL OFF\nTHE TABLE", "THE SKEWER\nARRIVED EMPTY"}},
                    {"ingredientSprites", w.levels.ingredientSprites}, {"unclockPanel", ui.unclockPanel},
                    {"unlockIngredienText", ui.unlockIngredienText}, {"unlockIngredientName", w.levels.unlockNames},
                    {"unlockImage", ui.unlockImage}, {"unlockImageSpirite", w.levels.unlockPictures}});
    // Texts, checks, quantities and isChecked hold three entries each, and the images use three
    // numbered fields, so another order slot would need a change in all of them. Every slot starts
    // unchecked.
    s.AddComponent(w.managers.challangeManager, "ChallangeManager",
                   {{"_Challanges", w.levels.orders}, {"challangesText", Ids(ui.challangesTexts)}, {"checks", Ids(ui.checks)},
                    {"isChecked", {false, false, false}}, {"orderImage1", ui.orderImages[0]}, {"orderImage2", ui.orderImages[1]},
                    {"orderImage3", ui.orderImages[2]}, {"challangeImage1", ui.challangeImages[0]},
                    {"challangeImage2", ui.challangeImages[1]}, {"challangeImage3", ui.challangeImages[2]},
                    {"orderImagePrefab", ui.orderImagePrefab}, {"quantity", Ids(ui.quantities)}, {"menuPanel", ui.menuPanel}});
}

void WireRunner(SceneFile& s, const SceneWiring& w) {
    const RunnerIds& r = w.runner;
    // The rb field points back at the player object itself. Speed starts at 0 while defaultSpeed
    // carries the tuned value, so the runner begins at rest; sensitivity starts at its default.
    // There are four combo texts and four colours, so add to both lists together.
    s.AddComponent(r.player, "Player",
                   {{"rb", r.player}, {"speed", 0}, {"defaultSpeed", w.tuning.speed}, {"sensitivity", w.tuning.sensitivity},
                    {"defaultSensitivity", w.tuning.sensitivity}, {"ingredientsParent", r.holder}, {"comboText", w.ui.comboText},
                    {"comboTextStrings", {"NICE!", "GREAT!", "YUMMY!", "AWESOME!"}},
                    {"textColor", {"#ffe14d", "#ff8a1f", "#3cc45a", "#4ab8ff"}}, {"comboWindow", w.tuning.comboWindow},
                    {"ingredientCollideParticles", r.pickup}, {"ingredientExplodeEffect", r.loss},
                    {"stick", r.stick}, {"biteEffect", r.bite}, {"burpEffect", r.burp},
                    {"leftWall", r.leftWall}, {"rightWall", r.rightWall}, {"EmptySkewerPoint", r.emptySkewerPoint}});
}

}  // namespace

// No step reads what another wrote, so their order matters only for the sequence of components on
// an object that several of them share.
void WireScene(SceneFile& s, const SceneWiring& w) {
    WireFlow(s, w);
    WireSound(s, w);
    WireScreens(s, w);
    WireRunner(s, w);
}

// Nothing is collected at the start, so count is 0: OrderLineJson(2, 3) gives _IngredientType 2,
// count 0 and totalCount 3.
Json OrderLineJson(int kind, int totalCount) { return {{"_IngredientType", kind}, {"count", 0}, {"totalCount", totalCount}}; }

}  // namespace scenegen
