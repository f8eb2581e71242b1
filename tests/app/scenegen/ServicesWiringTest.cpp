// The generated scene's developer tools, start button and fog in the game: the hidden corner
// opens the login, the password shows the diagnostic labels and the off button, the start
// button's area draws nothing, and the environment's renderers end with one common fog block,
// whose colour the camera's background takes.
#include "Autopilot.h"

#include "game/services/GlobalObjectFogController.h"
#include "game/services/ObjectFogController.h"
#include "utilities/DeveloperOptions.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using game_test::ErrorLines;
using game_test::GameContext;
using namespace scenegen_test;

const char* const OVERLAYS[] = {"Timer", "FPSCounter", "PerformanceCounter"};

/// The password for the test, whatever the environment says.
class PasswordSetting {
public:
    PasswordSetting() { setenv(TALVOR::DeveloperOptions::PASSWORD_SETTING, PASSWORD, 1); }
    ~PasswordSetting() { unsetenv(TALVOR::DeveloperOptions::PASSWORD_SETTING); }
    static constexpr const char* PASSWORD = "kitchen-door";
};

/// Holds the pointer near the canvas's top left corner for `seconds` and lets go.
void HoldTopLeftCorner(GameContext& game, double seconds) {
    const auto corners = game.Find("Canvas")->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const float x = corners[0].x + 0.03f * (corners[2].x - corners[0].x);
    const float y = corners[2].y - 0.03f * (corners[2].y - corners[0].y);
    auto* input = game.engine().GetSubsystem<engine::InputSystem>();
    input->PushPointerDown(x, y);
    game.Simulate(seconds);
    input->PushPointerUp(x, y);
    game.StepFrames(1);
}

void LogIn(GameContext& game, const std::string& password) {
    game.Find("passwordInputField")->GetComponent<engine::InputField>()->SetText(password);
    ASSERT_TRUE(game.Tap("loginButton"));
}

class GeneratedSceneDeveloperTools : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.LoadText(SceneText()));
        game.StepFrames(2);
    }
    void ExpectOverlaysShown(bool shown) {
        for (const char* name : OVERLAYS) EXPECT_EQ(Shown(game, name), shown) << name;
    }

    PasswordSetting password;
    GameContext game;
};

TEST_F(GeneratedSceneDeveloperTools, StartHiddenAndTheCornerHeldLongEnoughOpensTheLogin) {
    ExpectOverlaysShown(false);
    EXPECT_FALSE(Shown(game, "loginPanel"));
    EXPECT_FALSE(Shown(game, "devModeOffButton"));
    // Two presses add up to the hold the login wants.
    HoldTopLeftCorner(game, 3.0);
    EXPECT_FALSE(Shown(game, "loginPanel"));
    HoldTopLeftCorner(game, 2.2);
    EXPECT_TRUE(Shown(game, "loginPanel"));
    ASSERT_TRUE(game.Tap("cancelButton"));
    EXPECT_FALSE(Shown(game, "loginPanel"));
    ExpectOverlaysShown(false);
    EXPECT_EQ(ErrorLines(game.log()), "");
}

TEST_F(GeneratedSceneDeveloperTools, TheRightPasswordShowsTheOverlaysUntilTheOffButton) {
    HoldTopLeftCorner(game, 5.2);
    ASSERT_TRUE(Shown(game, "loginPanel"));
    LogIn(game, "not it");
    ExpectOverlaysShown(false);
    HoldTopLeftCorner(game, 5.2);
    ASSERT_TRUE(Shown(game, "loginPanel"));
    LogIn(game, PasswordSetting::PASSWORD);
    game.Simulate(1.0);
    EXPECT_FALSE(Shown(game, "loginPanel"));
    ExpectOverlaysShown(true);
    game.Simulate(1.1);
    EXPECT_EQ(game.Find("Timer")->GetComponent<engine::Text>()->text, "00 : 02") << "the clock runs from the login";
    EXPECT_NE(game.Find("FPSCounter")->GetComponent<engine::Text>()->text.find(" FPS"), std::string::npos);
    EXPECT_NE(game.Find("PerformanceCounter")->GetComponent<engine::Text>()->text.find("\nTime: "), std::string::npos);
    ASSERT_TRUE(game.Tap("devModeOffButton"));
    ExpectOverlaysShown(false);
    EXPECT_FALSE(Shown(game, "devModeOffButton"));
    EXPECT_EQ(ErrorLines(game.log()), "");
}

// The start button is a tap area over the lower half; only its picture shows.
TEST(GeneratedSceneStartButton, IsAnInvisibleTapAreaAroundItsPicture) {
    GameContext game;
    ASSERT_TRUE(game.LoadText(SceneText()));
    game.StepFrames(1);
    const engine::Image* area = game.Find("tapToStartButton")->GetComponent<engine::Image>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->color.a, 0.0f);
    EXPECT_TRUE(area->raycastTarget);
    const engine::Image* pill = game.Find("StartPill")->GetComponent<engine::Image>();
    ASSERT_NE(pill, nullptr);
    EXPECT_NE(pill->sprite, nullptr);
    EXPECT_EQ(pill->color, engine::Color::White());
}

// The renderer batches renderers whose materials and blocks agree: every environment piece of the
// level in play must end with the same block, and the camera shows the fog's colour around them.
TEST(GeneratedSceneFog, TheEnvironmentSharesOneFogBlockAndTheCameraItsColour) {
    GameContext game;
    ASSERT_TRUE(LoadLevel(game, 4));
    game.StepFrames(3);
    ASSERT_TRUE(GlobalObjectFogController::Exists());
    const GlobalObjectFogController* global = engine::FindObjectOfType<GlobalObjectFogController>();
    ASSERT_NE(global, nullptr);
    int fed = 0;
    const engine::MaterialPropertyBlock* first = nullptr;
    for (ObjectFogController* c : engine::FindObjectsOfType<ObjectFogController>()) {
        const engine::MeshRenderer* renderer = c->renderer.Get();
        ASSERT_NE(renderer, nullptr) << c->gameObject().name();
        ASSERT_TRUE(renderer->HasPropertyBlock()) << c->gameObject().name();
        if (!first) first = &renderer->propertyBlock();
        EXPECT_TRUE(renderer->propertyBlock() == *first) << c->gameObject().name();
        ++fed;
    }
    EXPECT_GT(fed, 100);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->backgroundColor, global->fogColor);
    EXPECT_EQ(ErrorLines(game.log()), "");
}

}  // namespace
