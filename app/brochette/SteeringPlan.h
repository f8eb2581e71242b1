// SteeringPlan: where a good player steers next. It lays a grid over the stretch of track ahead
// of the runner (rows along z, columns across x), prices each place the runner's centre could
// pass by what the runner and its skewer would touch there (the ingredients the order wants
// earn; hazards, the sight lines of forks, drops and walls cost), and takes the cheapest way
// through that the joystick can follow without turning faster than a share of its full
// deflection allows. Planned afresh at every look, so that it follows the track as it unfolds.
#pragma once

#include "LevelView.h"

struct SteeringAim {
    /// The world x the way takes `ahead` units further along the track.
    float x = 0;
    float ahead = 0;
};

/// Where to steer for now, from the runner's place in `view`.
SteeringAim PlanSteering(const LevelView& view);
