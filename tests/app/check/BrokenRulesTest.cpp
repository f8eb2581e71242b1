// Each rule of the checker against the whole fixture scene with one thing broken: the checker
// reports exactly the expected lines, naming the object and the rule.
#include "CheckFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

namespace {

using check_test::ContentFolder;
using check_test::IdOf;
using check_test::Lines;
using check_test::SceneIds;
using game_test::FixtureOptions;
using game_test::json;
using game_test::SceneFile;
using scenegen::Json;

// The object is compared in full, so a case that moves something must give its path after the
// move.
struct Expected {
    std::string object;
    /// A part of the rule's text.
    std::string rule;
};

// One way to break the fixture. The options step runs before the scene is built and breakIt edits
// the built scene; either may be null. The expected list has to be complete, since the test also
// compares the number of findings.
struct BrokenRule {
    const char* name;
    std::function<void(FixtureOptions&)> options;
    std::function<void(SceneFile&, const SceneIds&, const ContentFolder&)> breakIt;
    std::vector<Expected> expected;
};

// These helpers return references into the scene, so an assignment through them changes what is
// written to disk.
Json& UiFields(SceneFile& s, const SceneIds& ids) { return s.Fields(ids.ui, "UIManager"); }
Json& AudioFields(SceneFile& s, const SceneIds& ids) { return s.Fields(ids.audio, "AudioManager"); }
Json& PlayerFields(SceneFile& s, const SceneIds& ids) { return s.Fields(ids.player, "Player"); }
Json& OrderFields(SceneFile& s, const SceneIds& ids) { return s.Fields(ids.orders, "ChallangeManager"); }
/// The object that a UIManager field names.
Json& UiObject(SceneFile& s, const SceneIds& ids, const char* field) {
    // The field holds an object id, so it must still be set when this is called; a case that
    // clears it has to look the object up first.
    return s.Object(UiFields(s, ids)[field].get<int>());
}
// The button needs at least one onClick entry.
Json& FirstCall(SceneFile& s, int button) { return s.Fields(button, "Button")["onClick"][0]; }

// Builds a small animator controller with four bool parameters and one state, Idle. WatchUp is
// added with the given type, or left out when the type is null, so a case can vary that one
// parameter and keep the rest valid.
json HeadController(const char* watchUpType) {
    json parameters = json::array();
    for (const char* name : {"Idle", "Bite", "Win", "Loss"}) parameters.push_back({{"name", name}, {"type", "bool"}});
    if (watchUpType) parameters.push_back({{"name", "WatchUp"}, {"type", watchUpType}});
    return {{"parameters", parameters}, {"states", json::array({json{{"name", "Idle"}, {"clip", {{"length", 1}}}}})}};
}

// Removes every entry of that name and keeps the order of the others. A name that is not there
// changes nothing, and the case then fails for want of its finding.
void EraseSound(SceneFile& s, const SceneIds& ids, const std::string& name) {
    Json& sounds = AudioFields(s, ids)["sounds"];
    sounds.erase(std::remove_if(sounds.begin(), sounds.end(), [&](const Json& e) { return e["name"] == name; }),
                 sounds.end());
}

// The table is built once, on the first call. The lambdas hold no state and get the scene, the ids
// and the folder as arguments, so a case can be added or moved without touching the others.
const std::vector<BrokenRule>& Cases() {
    static const std::vector<BrokenRule> cases = {
        // The load.
        {"a component of an unknown type",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) { s.AddComponent(ids.body, "Frobnicator"); },
         {{"scenes/main.json", "error while loading: "}}},
        {"a missing picture file",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // One bad path gives three findings: the picture that fails to load, the asset that
             // cannot be used, and the list entry left without a picture. Index 3 is the kind
             // reported as Cucumber.
             UiFields(s, ids)["ingredientSprites"][3] = "sprites/gone.png";
         },
         {{"scenes/main.json", "gone.png: not a usable picture"},
          {"scenes/main.json", "the asset sprites/gone.png cannot be used"},
          {"UIManager", "UIManager.ingredientSprites[3] (Cucumber) has no picture"}}},
        {"a blade heard from anywhere",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The blade is added to the first level under its own name, which is how the expected
             // path finds it. Only its blend is then changed, to 0, which makes the sound flat.
             const int blade = game_test::AddBlade(s, ids, 0, 0, {0, 1, 10}, "FlatKnife");
             s.Fields(blade, "AudioSource")["spatialBlend"] = 0;
         },
         {{"Levels/Level 1/FlatKnife", "the blade's sound is not positional"}}},
        {"no order manager",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The object stays and only its components go. With no manager left to name, the
             // finding is filed under the scene file.
             s.Object(ids.orders)["components"] = json::array();
         },
         {{"scenes/main.json", "has no ChallangeManager"}}},
        // Levels and heads.
        {"two levels",
         [](FixtureOptions& o) { o.levels = 2; },
         nullptr,
         {{"GameManager", "GameManager.levels holds 2 level objects; the game needs at least 3"}}},
        {"a level with two finish lines",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The fixture's first level already has a finish line, so one more makes the reported
             // 2.
             game_test::AddVolume(s, ids, 0, "FinishLine", {0, 1, 80}, {8, 4, 1});
         },
         {{"Levels/Level 1", "has 2 finish lines"}}},
        {"a level without its own sky, and one with two fogs",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // Emptying Look takes away both the sky and the fog, hence 0 and 0. The name occurs
             // under more than one level, so the lookup is given the level object to search in.
             s.Object(IdOf(s, "Look", ids.levelObjects[1]))["components"] = json::array();
             // The third level keeps its own pair and gains a second fog, hence 1 and 2.
             s.AddComponent(IdOf(s, "Look", ids.levelObjects[2]), "GlobalObjectFogController");
         },
         {{"Levels/Level 2", "holds 0 RenderSettings and 0 GlobalObjectFogController"},
          {"Levels/Level 3", "holds 1 RenderSettings and 2 GlobalObjectFogController"}}},
        {"a level without a head",
         [](FixtureOptions& o) { o.heads = 2; },
         nullptr,
         {{"GameManager", "GameManager.heads holds 2 heads for 3 levels"}}},
        {"a head without an animator",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // Without its components the head fails twice: once while the scene loads and once in
             // the rule for the head of level index 1.
             s.Object(ids.heads[1])["components"] = json::array();
         },
         {{"scenes/main.json", "error while loading: "},
          {"HeadPlace 2/Head 2", "is the head of level index 1 but has no Animator"}}},
        {"a head's trigger written as a bool",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder& folder) {
             // Only the type of WatchUp is wrong in this controller; the other parameters are
             // present, so a single line is expected. What Write returns is stored as the
             // Animator's controller.
             s.Fields(ids.heads[0], "Animator")["controller"] =
                 folder.Write("animation/head.json", HeadController("bool"));
         },
         {{"HeadPlace 1/Head 1", "parameter \"WatchUp\" is a bool; the game sets it as a trigger"}}},
        // Orders, voices, unlocks.
        {"an order of four lines",
         [](FixtureOptions& o) {
             // Each pair is an ingredient kind and the number wanted. The middle order has four
             // lines, one over the limit, while its neighbours have one each.
             o.orders = {{{1, 1}}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, {{1, 1}}};
         },
         nullptr,
         {{"ChallangeManager", "the order of level index 1 has 4 lines; an order has 1 to 3"}}},
        {"an order line that wants nothing",
         [](FixtureOptions& o) {
             // The kind, 1, is valid and the number wanted is 0, so only the amount is at fault.
             o.orders = {{{1, 0}}};
         },
         nullptr,
         {{"ChallangeManager", "line 0 of the order of level index 0 wants 0"}}},
        {"an order line of an unknown kind",
         [](FixtureOptions& o) {
             // The kinds run from 0 to 12, so 13 is the first value past the end.
             o.orders = {{{13, 2}}};
         },
         nullptr,
         {{"ChallangeManager", "line 0 of the order of level index 0 has kind 13; the kinds are 0 to 12"}}},
        {"an order for only two levels",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) { OrderFields(s, ids)["_Challanges"].erase(2); },
         {{"ChallangeManager", "ChallangeManager._Challanges holds 2 orders for 3 levels"}}},
        {"fewer counters than the longest order has lines",
         [](FixtureOptions& o) {
             // A three-line order is needed here, because the number of counters is held against
             // the longest order.
             o.orders = {{{1, 1}, {2, 1}, {3, 1}}};
         },
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // Removes the third counter, leaving 2 for 3 lines.
             OrderFields(s, ids)["challangesText"].erase(2);
         },
         {{"ChallangeManager", "ChallangeManager.challangesText has 2 entries; the longest order has 3 lines"}}},
        {"a check mark not set",
         [](FixtureOptions& o) {
             // With two lines in the order, the second check mark, index 1, is one that the order
             // uses.
             o.orders = {{{1, 1}, {2, 1}}};
         },
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) { OrderFields(s, ids)["checks"][1] = nullptr; },
         {{"ChallangeManager", "ChallangeManager.checks[1] is not set"}}},
        {"no voice for the last level",
         [](FixtureOptions& o) {
             // Two flags cover level indices 0 and 1, so the finding starts at index 2.
             o.isMale = {true, false};
         },
         nullptr,
         {{"AudioManager", "AudioManager.isMale holds 2 flags for 3 levels; level index 2 and on have no voice"}}},
        {"no unlock name for the last level",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // Removes the entry of the last level: 2 names remain for level indices 0 to 2.
             UiFields(s, ids)["unlockIngredientName"].erase(2);
         },
         {{"UIManager", "UIManager.unlockIngredientName holds 2 entries; level indices 0 to 2 need one each"}}},
        {"an unlock without its picture",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The entry is cleared, not erased, so the list keeps its length and the finding
             // names index 0.
             UiFields(s, ids)["unlockImageSpirite"][0] = nullptr;
         },
         {{"UIManager", "UIManager.unlockImageSpirite[0] holds no picture"}}},
        // The reward and the run's controls.
        {"a star lit when the scene loads",
         nullptr,
         [](SceneFile& s, const SceneIds&, const ContentFolder&) { s.Object(IdOf(s, "Star2"))["active"] = true; },
         {{"Canvas/SafeArea/levelCompletePanel/levelCompleteBg/Star2", "LevelReward.stars[1] is lit when the scene loads"}}},
        {"a coin value below zero",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // Zero would still be allowed, as the rule asks for 0 or more.
             s.Fields(ids.levelReward, "LevelReward")["coinsPerLine"] = -10;
         },
         {{"LevelReward", "LevelReward.coinsPerLine is not a whole number of coins, 0 or more"}}},
        {"the coin animation beside the level-complete screen",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The object now hangs directly under the canvas, so it no longer takes its
             // visibility from the level-complete panel. Its own active flag is switched off as
             // well, and the one finding left is about its place.
             s.Object(IdOf(s, "EarnedCoins"))["parent"] = ids.canvas;
             s.Object(IdOf(s, "EarnedCoins"))["active"] = false;
         },
         {{"Canvas/EarnedCoins", "the coin animation is not on the level-complete screen"}}},
        {"the pause panel shown when the scene loads",
         nullptr,
         [](SceneFile& s, const SceneIds&, const ContentFolder&) { s.Object(IdOf(s, "pausePanel"))["active"] = true; },
         {{"Canvas/pausePanel", "PauseMenu.pausePanel is shown when the scene loads"}}},
        {"one fail text for two causes",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) { UiFields(s, ids)["failCauseTexts"].erase(1); },
         {{"UIManager", "UIManager.failCauseTexts holds 1 texts; the fail screen names 2 causes"}}},
        // Pictures and sounds.
        {"twelve ingredient pictures",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // Index 12 is the last of 13 pictures, so the kinds before it keep theirs.
             UiFields(s, ids)["ingredientSprites"].erase(12);
         },
         {{"UIManager", "UIManager.ingredientSprites holds 12 pictures; it holds one per ingredient kind (13)"}}},
        {"a sound name missing",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) { EraseSound(s, ids, "IngredientUnlock"); },
         {{"AudioManager", "AudioManager.sounds has no entry \"IngredientUnlock\""}}},
        {"a sound without its clip",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The entry keeps its name, so the finding is about the clip and not about a missing
             // sound. The expected line shows that index 2 is the sound Fill.
             AudioFields(s, ids)["sounds"][2]["clip"] = nullptr;
         },
         {{"AudioManager", "the sound \"Fill\" has no clip"}}},
        {"no themes",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) { AudioFields(s, ids)["themes"] = json::array(); },
         {{"AudioManager", "AudioManager.themes is empty"}}},
        {"no female voices",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The voice flags of the levels stay as they are; only the list of clips is emptied.
             AudioFields(s, ids)["femaleVoice"] = json::array();
         },
         {{"AudioManager", "AudioManager.femaleVoice is empty"}}},
        // Ingredients and tags.
        {"an ingredient with four colours",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // Drops the last of five colours, leaving one fewer than the pickup bursts need.
             s.Fields(ids.cheese, "Ingredient")["_Color"].erase(4);
         },
         {{"Levels/Level 2/Cheese", "Ingredient._Color holds 4 colours; the pickup bursts need 5"}}},
        {"an ingredient with two bites",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // Drops the last of three bite shapes.
             s.Fields(ids.cheese, "Ingredient")["bites"].erase(2);
         },
         {{"Levels/Level 2/Cheese", "Ingredient.bites holds 2 shapes; the eating sequence needs 3"}}},
        {"an ingredient whose box is solid",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The component and the tag stay right, so the collider flag is the only thing
             // reported.
             s.Fields(ids.tomato, "BoxCollider")["isTrigger"] = false;
         },
         {{"Levels/Level 1/Tomato", "its BoxCollider is not a trigger"}}},
        {"an ingredient not tagged",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) { s.Object(ids.tomato)["tag"] = "Untagged"; },
         {{"Levels/Level 1/Tomato", "has an Ingredient component but is tagged \"Untagged\""}}},
        {"an ingredient tag without the component",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // Adds a volume to the third level that has the tag but no Ingredient component. The
             // expected path shows that the volume is named after its tag.
             game_test::AddVolume(s, ids, 2, "Ingredient", {0, 1, 5}, {1, 1, 1});
         },
         {{"Levels/Level 3/Ingredient", "is tagged \"Ingredient\" but has no Ingredient component"}}},
        {"an unknown tag",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) { s.Object(ids.body)["tag"] = "Enemy"; },
         {{"Player/Body", "is tagged \"Enemy\", a tag the game does not know"}}},
        // The character.
        {"the runner under gravity",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The finding names the field the body was reached through, Player.rb, and then the
             // object that carries it, which here is the Player itself.
             s.Fields(ids.player, "Rigidbody")["useGravity"] = true;
         },
         {{"Player", "the Rigidbody that Player.rb names (Player) uses gravity"}}},
        {"no left wall",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) { PlayerFields(s, ids)["leftWall"] = nullptr; },
         {{"Player", "Player.leftWall is not set"}}},
        {"four pickup bursts",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // Removes the fifth burst; the four that remain are still valid, so only the count is
             // reported.
             PlayerFields(s, ids)["ingredientCollideParticles"].erase(4);
         },
         {{"Player", "Player.ingredientCollideParticles holds 4 bursts; the game plays 5"}}},
        {"a loss burst that is not a particle system",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The id is read first, because the same list entry is overwritten below and the old
             // burst could not be found through it afterwards.
             const int explode = PlayerFields(s, ids)["ingredientExplodeEffect"][1].get<int>();
             s.Object(explode)["components"] = json::array();
             // Body is a real object without a ParticleSystem, so the reference resolves but is of
             // the wrong kind. That gives a load error as well as the Player's own finding.
             PlayerFields(s, ids)["ingredientExplodeEffect"][1] = ids.body;
         },
         {{"scenes/main.json", "error while loading: "},
          {"Player", "Player.ingredientExplodeEffect[1] names Player/Body, which has no ParticleSystem"}}},
        // Hazards.
        {"a knife without its animator",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The volume moves from the knife to the level itself, whose object has no Animator.
             // The expected path therefore has no Knife part.
             s.Object(ids.knifeVolume)["parent"] = ids.levelObjects[0];
         },
         {{"Levels/Level 1/KnifeVolume", "is a knife without an Animator on its parent"}}},
        {"a fork ray that points nowhere",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The ray needs a side, 1 or -1, and 0 picks neither.
             s.Fields(ids.fork, "Fork")["rayDirection"] = 0;
         },
         {{"Levels/Level 1/Fork", "Fork.rayDirection is 0; it is 1 or -1"}}},
        // Volumes beyond what the physics world takes.
        {"a gas stove's trigger box 1e30 wide",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // 1e30 still fits in a float, whose largest value is about 3.4e38, so the scene loads
             // and the size rule can report it.
             s.Fields(ids.stove, "BoxCollider")["size"] = json::array({1e30, 1, 2});
         },
         {{"Levels/Level 1/GasStove", "BoxCollider is left out of physics: its size 1e+30 in the world is more than"}}},
        {"a knife volume scaled a million times",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The collider's own size is untouched. The rule measures the box in the world, after
             // scaling, and so reports 1000000.
             s.Object(ids.knifeVolume)["scale"] = json::array({1, 1e6, 1});
         },
         {{"Levels/Level 1/Knife/KnifeVolume", "BoxCollider is left out of physics: its size 1000000 in the world"}}},
        {"a fork far down the track",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // Here the size is fine and the position is too far out. The expected text stops at
             // the bracket, so the printed coordinates are not compared.
             s.Object(ids.fork)["position"] = json::array({0, 0, 1e30});
         },
         {{"Levels/Level 1/Fork", "BoxCollider is left out of physics: its centre ("}}},
        {"a fork at 1e308, beyond a float",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // 1e308 is a valid double but is beyond the range of a float. Unlike the 1e30 case
             // above, this one ends in a load error and not in a physics finding.
             s.Object(ids.fork)["position"] = json::array({0, 0, 1e308});
         },
         {{"scenes/main.json", "error while loading: "}}},
        {"a fork without a snatch point",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The fork keeps its ray and its collider, so the missing reference is the only
             // finding.
             s.Fields(ids.fork, "Fork")["snatchPoint"] = nullptr;
         },
         {{"Levels/Level 1/Fork", "Fork.snatchPoint is not set"}}},
        // Screens and names.
        {"the tap hand renamed",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The UIManager still reaches the object by its id, but the rule looks for the exact
             // name, upper and lower case included. The finding is filed under the name that was
             // sought, as no object has it.
             UiObject(s, ids, "tapHand")["name"] = "TapHand";
         },
         {{"tapHand", "there is no object of this name"}}},
        {"the main page hidden",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The main page is the screen that has to be visible at load, so the wrong state here
             // is false.
             UiObject(s, ids, "mainPagePanel")["active"] = false;
         },
         {{"Canvas/SafeArea/mainPagePanel", "UIManager.mainPagePanel is hidden when the scene loads; it starts shown"}}},
        {"the level-fail screen open",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The opposite of the main page: this screen has to wait, so being active at load is
             // the break.
             UiObject(s, ids, "levelFailPanel")["active"] = true;
         },
         {{"Canvas/SafeArea/levelFailPanel", "UIManager.levelFailPanel is shown when the scene loads; it starts hidden"}}},
        {"the unlock panel at full size",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The panel has to start smaller than unit scale, so exactly 1 on each axis already
             // breaks the rule.
             UiObject(s, ids, "unclockPanel")["scale"] = {1, 1, 1};
         },
         {{"Canvas/SafeArea/unclockPanel", "UIManager.unclockPanel starts at scale (1, 1, 1); it starts below unit scale"}}},
        {"the level-fail screen outside the safe area",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // Canvas is above SafeArea in the tree, so the screen loses its SafeArea ancestor.
             // The expected path is the one after the move.
             UiObject(s, ids, "levelFailPanel")["parent"] = IdOf(s, "Canvas");
         },
         {{"Canvas/levelFailPanel", "UIManager.levelFailPanel stands under no SafeArea"}}},
        // What the start sequence shows.
        {"the order panel on the main page",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // One move gives four findings: the panel takes its three order images along, and
             // each of them is reported under its new path.
             s.Object(OrderFields(s, ids)["menuPanel"].get<int>())["parent"] = UiFields(s, ids)["mainPagePanel"];
         },
         {{"Canvas/SafeArea/mainPagePanel/menuPanel",
           "ChallangeManager.menuPanel sits under UIManager.mainPagePanel, which is hidden at the tap"},
          {"Canvas/SafeArea/mainPagePanel/menuPanel/OrderSlot1/orderImage1", "ChallangeManager.orderImage1 sits under"},
          {"Canvas/SafeArea/mainPagePanel/menuPanel/OrderSlot2/orderImage2", "ChallangeManager.orderImage2 sits under"},
          {"Canvas/SafeArea/mainPagePanel/menuPanel/OrderSlot3/orderImage3", "ChallangeManager.orderImage3 sits under"}}},
        {"a game view slot in the in-game panel",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The slot is moved and not the image, so the finding is filed under the slot while
             // its text names the image's field.
             s.Object(IdOf(s, "ChallangeSlot2"))["parent"] = UiFields(s, ids)["inGamePanel"];
         },
         {{"Canvas/SafeArea/inGamePanel/ChallangeSlot2", "the slot of ChallangeManager.challangeImage2 sits under "
                                                "UIManager.inGamePanel, which opens only when the run starts"}}},
        {"the order panel hidden",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The panel stays in its place under SafeArea; only its visibility at load is wrong.
             s.Object(OrderFields(s, ids)["menuPanel"].get<int>())["active"] = false;
         },
         {{"Canvas/SafeArea/menuPanel", "ChallangeManager.menuPanel is hidden when the scene loads"}}},
        // Calls by name.
        {"a switch button without its argument",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The method and the target stay, and only the argument is cleared. The method takes
             // a bool, so the call no longer fits it.
             FirstCall(s, AudioFields(s, ids)["soundButtons"][0].get<int>())["argument"] = nullptr;
         },
         {{"Canvas/SafeArea/mainPagePanel/soundOnButton",
           "its Button's onClick calls MuteToggle on AudioManager with no argument, but the method takes a bool"}}},
        {"a button without a target",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder&) {
             // The method name is kept, so the finding can still say which call has lost its
             // target.
             FirstCall(s, UiFields(s, ids)["tryAgain"].get<int>())["target"] = nullptr;
         },
         {{"Canvas/SafeArea/levelFailPanel/tryAgain", "its Button's onClick to OnRestartGame has no target object"}}},
        {"a pointer binding calling a missing method",
         nullptr,
         [](SceneFile& s, const SceneIds&, const ContentFolder&) {
             // The binding still points at Player, so the target resolves and only the method
             // lookup fails.
             s.Fields(IdOf(s, "EatingTaps"), "PointerBinding")["onDown"] = "OnTouchStar";
         },
         {{"Canvas/EatingTaps",
           "its PointerBinding's onDown calls OnTouchStar on Player, which has no method of that name"}}},
        {"a floating joystick's area in screen units",
         nullptr,
         [](SceneFile& s, const SceneIds&, const ContentFolder&) {
             Json& stick = s.Fields(IdOf(s, "joyStick"), "Joystick");
             // The rule speaks of a floating joystick's area, so the joystick is made floating
             // along with the bad area.
             stick["floating"] = true;
             // The area is given in numbers the size of pixels, where the rule wants a part of the
             // screen.
             stick["area"] = {0, 0, 1080, 1280};
         },
         {{"Canvas/SafeArea/joyStick", "its floating Joystick's area (0, 0, 1080, 1280) is not a part of the screen"}}},
        {"a pointer binding's rect beyond the screen's top",
         nullptr,
         [](SceneFile& s, const SceneIds&, const ContentFolder&) {
             Json& taps = s.Fields(IdOf(s, "EatingTaps"), "PointerBinding");
             // Full screen has to be off for the rect to be what limits the binding.
             taps["fullScreen"] = false;
             // The rect starts at 1800 and is 200 high, so its upper edge is at 2000, past the top
             // of the screen. Measured from the anchor (0, 0), its left and lower edges stay
             // inside.
             taps["rect"] = {0, 1800, 200, 200};
         },
         {{"Canvas/EatingTaps", "its PointerBinding's rect (0, 1800, 200, 200) from the anchor (0, 0) leaves the screen"}}},
        {"a clip event calling a missing method",
         nullptr,
         [](SceneFile& s, const SceneIds& ids, const ContentFolder& folder) {
             // Starts from the fixture's own blade controller, so that all but the one method name
             // stays valid.
             json blade = json::parse(std::ifstream(folder.bladeController()));
             // Changes the second event of the first state, which the finding calls Swing.
             blade["states"][0]["clip"]["events"][1]["method"] = "PlaySlam";
             // The changed controller goes to a file of its own, and only this knife is pointed at
             // it.
             s.Fields(ids.knife, "Animator")["controller"] = folder.Write("animation/blunt.json", blade);
         },
         {{"Levels/Level 1/Knife",
           "the clip event of its animator state Swing calls PlaySlam on Levels/Level 1/Knife, which has no method"}}},
    };
    return cases;
}

// The object must be equal and the rule need only contain the expected text, so a case can leave
// out limits and coordinates. "its size 1e+30 in the world is more than" matches whatever limit
// follows.
bool Matches(const check::Finding& f, const Expected& e) {
    return f.object == e.object && f.rule.find(e.rule) != std::string::npos;
}

// Runs each case from a fresh scene to a full check. The count catches findings that were not
// expected, and the search catches expected ones that are absent or worded differently.
TEST(BrokenRules, EachBreakGivesItsLinesAndNoOther) {
    for (const BrokenRule& c : Cases()) {
        // Names the case in each failure message, as all of them run inside one test.
        SCOPED_TRACE(c.name);
        FixtureOptions options;
        // A null step becomes an empty std::function, and calling that would throw, so both steps
        // are tested before use. The options must be set before WholeScene reads them.
        if (c.options) c.options(options);
        // The folder and the ids are made anew for each case, so files and edits of one break
        // cannot reach the next.
        ContentFolder folder;
        SceneIds ids;
        SceneFile scene = check_test::WholeScene(folder, ids, options);
        if (c.breakIt) c.breakIt(scene, ids, folder);
        // The break has changed the scene in memory only. It must be written after breakIt and
        // before Check for the checker to see it.
        folder.WriteScene(scene);
        const check::CheckReport report = folder.Check();
        // Not fatal, so a wrong count still lets the loop below name the missing lines and lets
        // the remaining cases run.
        EXPECT_EQ(report.findings.size(), c.expected.size()) << Lines(report);
        for (const Expected& e : c.expected)
            EXPECT_TRUE(std::any_of(report.findings.begin(), report.findings.end(),
                                    [&](const check::Finding& f) { return Matches(f, e); }))
                << "expected " << e.object << ": ..." << e.rule << "...\n"
                << Lines(report);
    }
}

}  // namespace
