// Autoplayer: plays the game as a good player would, through the input a player has: taps on
// the screen and the joystick's "Horizontal" axis, handed to the input facility before each
// frame. It never calls the game. On the main page it taps the start button; while the level
// runs it steers by a SteeringPlan of what it sees of the level; once the runner has reached the
// finish it taps the screen every EATING_TAP_SECONDS through the eating; on the result screens
// it taps continue, the unlock panel's button or try again, once each has settled in place.
// It only reads the scene, and it decides by game time alone, so a run repeats exactly. Its
// skill (AutoplaySkill) can be lowered: it then sees the track a reaction time late (it steers
// for the way it planned that long ago, from where the runner is now), and no deflection goes
// past the steering limit.
#pragma once

#include "AutoplaySkill.h"
#include "LevelView.h"
#include "SceneLookup.h"

#include "engine/math/Math.h"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace engine {
class Engine;
class InputSystem;
}  // namespace engine

class Autoplayer {
public:
    explicit Autoplayer(AutoplaySkill skill = {});

    /// Game seconds between taps while the head eats.
    static constexpr double EATING_TAP_SECONDS = 0.2;
    /// Game seconds a button stays shown before it is tapped (its panel slides in first).
    static constexpr double BUTTON_SETTLE_SECONDS = 0.5;

    /// Looks at the scene and hands the coming frame's input to the engine's input facility.
    void BeforeFrame(engine::Engine& engine);

private:
    /// True while a button is shown: it is tapped once it has settled, and nothing else is done.
    bool TapSettledButton(engine::InputSystem& input, double now);
    void TapThroughEating(engine::InputSystem& input, double now);
    void Steer(engine::InputSystem& input, const LevelView& view, double now);
    /// The x the player steers for now, given the way's x planned at `now`: with a reaction
    /// time, the one planned that long ago (the runner's own x until then).
    float Perceived(float planned, float runnerX, double now);
    void HoldAxis(engine::InputSystem& input, float value);
    void Tap(engine::InputSystem& input, engine::Vector2 point);

    struct Sighting {
        double time;
        float x;
    };

    AutoplaySkill skill_;
    SceneLookup scene_;
    LevelReader reader_;
    std::optional<engine::Vector2> pendingUp_;  // a tap's release, for the frame after its press
    std::map<std::string, double> shownSince_;  // button name -> game time it was first seen
    std::set<std::string> tapped_;              // buttons tapped in this scene: each is tapped once
    std::deque<Sighting> sightings_;  // ways planned but not yet seen
    std::optional<float> perceivedX_;
    float axis_ = 0;
    double nextEatingTap_ = 0;
    bool eating_ = false;
};
