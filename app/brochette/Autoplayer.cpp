#include "Autoplayer.h"

#include "SteeringPlan.h"
#include "UiTarget.h"

#include "game/flow/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

namespace {

/// The buttons a player taps to get on, most urgent first: the unlock panel covers the level
/// complete screen, whose continue button must not be tapped twice.
const std::vector<std::string> BUTTONS = {"unlockContinueButton", "tryAgain", "continueButton", "tapToStartButton"};
/// Where the eating taps land: the middle of the screen, clear of the joystick and the buttons.
constexpr engine::Vector2 EATING_POINT{540, 1200};
/// Below this running speed (units per second) steering waits for the run to pick up again.
constexpr float MIN_STEERING_SPEED = 0.5f;
/// The joystick is held in steps of this size, as a thumb holds it, not at every tiny change.
constexpr float AXIS_STEP = 1.0f / 32.0f;

}  // namespace

Autoplayer::Autoplayer(AutoplaySkill skill) : skill_(skill), scene_(BUTTONS) {}

void Autoplayer::BeforeFrame(engine::Engine& engine) {
    auto* input = engine.GetSubsystem<engine::InputSystem>();
    if (!input) return;
    if (pendingUp_) {
        input->PushPointerUp(pendingUp_->x, pendingUp_->y);
        pendingUp_.reset();
        return;
    }
    if (scene_.Refresh()) {
        shownSince_.clear();
        tapped_.clear();
        eating_ = false;
        sightings_.clear();
        perceivedX_.reset();
    }
    const GameManager* gm = scene_.gameManager();
    if (!gm) return;
    const double now = engine.time().time;
    if (TapSettledButton(*input, now) || !gm->isGameStart) return;
    const std::optional<LevelView> view = reader_.Read(scene_);
    if (!view) return;
    const Bounds body = view->runner.Hull();
    const bool finished = view->runner.position.z + body.max.z >= view->finishZ;
    if (gm->isGameOver || finished) {
        HoldAxis(*input, 0);
        if (!gm->isGameOver) TapThroughEating(*input, now);
        return;
    }
    Steer(*input, *view, now);
}

bool Autoplayer::TapSettledButton(engine::InputSystem& input, double now) {
    bool shown = false;
    for (const std::string& name : BUTTONS) {
        const engine::GameObject* button = scene_.Active(name);
        const std::optional<engine::Vector2> centre = button ? CentreOf(*button) : std::nullopt;
        if (!centre || tapped_.count(name)) {
            shownSince_.erase(name);
            continue;
        }
        shown = true;
        const double since = shownSince_.emplace(name, now).first->second;
        if (now - since + 1e-9 < BUTTON_SETTLE_SECONDS) return true;
        tapped_.insert(name);
        HoldAxis(input, 0);
        Tap(input, *centre);
        return true;
    }
    return shown;
}

void Autoplayer::TapThroughEating(engine::InputSystem& input, double now) {
    if (!eating_) {
        eating_ = true;
        nextEatingTap_ = now;
    }
    if (now + 1e-9 < nextEatingTap_) return;
    nextEatingTap_ = now + EATING_TAP_SECONDS;
    Tap(input, EATING_POINT);
}

void Autoplayer::Steer(engine::InputSystem& input, const LevelView& view, double now) {
    const RunnerView& runner = view.runner;
    if (runner.steerSpeed <= 0) return;
    const SteeringAim plan = PlanSteering(view);
    // Sideways as fast as it takes to be at the way's x when the runner gets that far along: the
    // way is laid on the track, so a braked runner steers as much slower as it runs.
    const float seconds = plan.ahead / std::max(runner.speed, MIN_STEERING_SPEED);
    const float x = Perceived(plan.x, runner.position.x, now);
    // On the thumb's own steps, so that the step it holds never passes the limit.
    const float limit = std::floor(std::clamp(skill_.steeringLimit, 0.0f, 1.0f) / AXIS_STEP) * AXIS_STEP;
    HoldAxis(input, std::clamp((x - runner.position.x) / (runner.steerSpeed * seconds), -limit, limit));
}

float Autoplayer::Perceived(float planned, float runnerX, double now) {
    if (skill_.reactionSeconds <= 0) return planned;
    sightings_.push_back({now, planned});
    while (!sightings_.empty() && sightings_.front().time + skill_.reactionSeconds <= now + 1e-9) {
        perceivedX_ = sightings_.front().x;
        sightings_.pop_front();
    }
    return perceivedX_.value_or(runnerX);
}

void Autoplayer::HoldAxis(engine::InputSystem& input, float value) {
    const float held = std::round(value / AXIS_STEP) * AXIS_STEP;
    if (held == axis_) return;
    axis_ = held;
    input.PushAxis("Horizontal", held);
}

void Autoplayer::Tap(engine::InputSystem& input, engine::Vector2 point) {
    input.PushPointerDown(point.x, point.y);
    pendingUp_ = point;
}
