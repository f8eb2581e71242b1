// The real scene on the screens of today's phones and tablets, a notch and a home bar included:
// every button and label of every screen lies inside the safe area, and the track's edges are in
// the camera's view at the runner's place. One scene load; each screen is looked at on every shape.
#include "support/game/GameFixture.h"
#include "engine/core/ContentFile.h"

#include "game/player/Player.h"
#include "game/ui/UIManager.h"

#include "engine/physics/BoxCollider.h"
#include "engine/platform/Letterbox.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

using namespace engine;
using game_test::GameContext;
using platform::SafeInsets;

struct Shape {
    const char* name;
    glm::ivec2 surface;
    SafeInsets insets;
};

const Shape SHAPES[] = {
    {"phone 1080x1920", {1080, 1920}, {}},
    {"tall phone 1080x2340", {1080, 2340}, {}},
    {"tablet 1536x2048", {1536, 2048}, {}},
    {"notched phone 1170x2532", {1170, 2532}, {.top = 141, .bottom = 102}},
};

std::string RealSceneText() {
    std::ifstream in(engine::BuiltInContentDir() / "scenes/main.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Where the buttons and labels in sight lie outside the safe area, one line each.
std::string OutsideTheSafeArea(const std::string& screen, const Shape& shape) {
    const UiSystem* ui = UiSystem::Find();
    const Rect safe = ui->safeArea();
    constexpr float SLACK = 0.5f;  // screen units
    std::string out;
    for (Graphic* graphic : FindObjectsOfType<Graphic>()) {
        const GameObject& go = graphic->gameObject();
        if (!go.activeInHierarchy() || !graphic->enabled()) continue;
        if (!dynamic_cast<Text*>(graphic) && !go.GetComponent<Button>()) continue;
        const Canvas* canvas = graphic->rectTransform()->rootCanvas();
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        for (const Vector3& corner : graphic->rectTransform()->GetWorldCorners()) {
            const Vector2 p = Vector2(corner) * scale;
            if (p.x < safe.x - SLACK || p.y < safe.y - SLACK || p.x > safe.x + safe.width + SLACK ||
                p.y > safe.y + safe.height + SLACK) {
                out += fmt::format("{} on the {}: {} has a corner at ({:.0f}, {:.0f}), outside {:.0f}..{:.0f} x {:.0f}..{:.0f}\n",
                                   shape.name, screen, go.name(), p.x, p.y, safe.x, safe.x + safe.width, safe.y,
                                   safe.y + safe.height);
                break;
            }
        }
    }
    return out;
}

/// Where the track's edges at the runner's place show on the shape's picture, in normalised
/// device coordinates (-1..1 across the picture); empty when something is missing.
std::vector<Vector3> TrackEdgesOnScreen(const Shape& shape) {
    const Camera* camera = Camera::main();
    const auto* player = FindObjectOfType<Player>();
    const GameObject* left = GameObject::Find("LeftWall");
    const GameObject* right = GameObject::Find("RightWall");
    if (!camera || !player || !left || !right) return {};
    const platform::PixelRect screen = platform::Letterbox::Fit(shape.surface);
    const Matrix4x4 viewProjection =
        camera->projectionMatrix(float(screen.width) / float(screen.height)) * camera->worldToCameraMatrix();
    const float z = player->transform().position().z;
    // The walls' inner faces are the track's edges.
    const float leftEdge = left->transform().position().x + left->GetComponent<BoxCollider>()->size().x / 2;
    const float rightEdge = right->transform().position().x - right->GetComponent<BoxCollider>()->size().x / 2;
    std::vector<Vector3> edges;
    for (const float x : {leftEdge, rightEdge}) {
        const glm::vec4 clip = viewProjection * glm::vec4(x, 0, z, 1);
        edges.push_back(clip.w > 0 ? Vector3(clip) / clip.w : Vector3(2, 2, 2));
    }
    return edges;
}

/// Where the track's edges leave the picture, or lie farther out than on the 9:16 screen the
/// track was laid out for: a narrower screen must keep the track's width in view, not crop it.
std::string TrackEdgesOutOfView(const Shape& shape, const std::vector<Vector3>& onNineBySixteen) {
    const std::vector<Vector3> edges = TrackEdgesOnScreen(shape);
    if (edges.size() != onNineBySixteen.size() || edges.empty()) return "the camera, the runner or a wall is missing\n";
    constexpr float SLACK = 0.01f;
    std::string out;
    for (size_t i = 0; i < edges.size(); ++i) {
        const Vector3& ndc = edges[i];
        if (std::abs(ndc.x) > 1 || std::abs(ndc.y) > 1 || std::abs(ndc.x) > std::abs(onNineBySixteen[i].x) + SLACK)
            out += fmt::format("{}: a track's edge shows at ({:.2f}, {:.2f}), outside the picture or beyond {:.2f} "
                               "where a 9:16 screen shows it\n",
                               shape.name, ndc.x, ndc.y, onNineBySixteen[i].x);
    }
    return out;
}

/// Lays the screen out on each shape in turn and collects what lies where it should not.
std::string LookAtEveryShape(const std::string& screen, bool track) {
    const std::vector<Vector3> onNineBySixteen = TrackEdgesOnScreen(SHAPES[0]);
    std::string out;
    for (const Shape& shape : SHAPES) {
        Renderer::FitUiToSurface(shape.surface, shape.insets);
        out += OutsideTheSafeArea(screen, shape);
        if (track) out += TrackEdgesOutOfView(shape, onNineBySixteen);
    }
    Renderer::FitUiToSurface({1080, 1920}, {});
    return out;
}

TEST(ScreenShapes, EveryButtonAndLabelIsInsideTheSafeAreaAndTheTrackIsInView) {
    GameContext game;
    ASSERT_TRUE(game.LoadText(RealSceneText()));
    game.StepFrames(2);
    EXPECT_EQ(LookAtEveryShape("main page", false), "");

    ASSERT_TRUE(game.Tap("tapToStartButton"));
    for (int frame = 0; frame < 600 && !game.Find("inGamePanel"); ++frame) game.StepFrames(1);
    ASSERT_TRUE(game.Find("inGamePanel")) << "the run did not start";
    game.Simulate(0.5);
    EXPECT_EQ(LookAtEveryShape("in-game screen", true), "");

    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(ui);
    ui->OnLevelFail();
    game.Simulate(1);
    EXPECT_EQ(LookAtEveryShape("level-fail screen", false), "");
    game.FindAny("levelFailPanel")->SetActive(false);

    ui->OnLevelComplete();
    game.Simulate(1);
    EXPECT_EQ(LookAtEveryShape("level-complete screen", false), "");

    ui->OnContinue();  // the first level unlocks an ingredient
    game.Simulate(1);
    EXPECT_EQ(LookAtEveryShape("unlock screen", false), "");
    EXPECT_EQ(game_test::ErrorLines(game.log()), "");
}

}  // namespace
