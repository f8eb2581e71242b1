// AutoplaySkill: how well the automatic player plays. The default is the good player; a slower
// hand acts on what it saw a while ago, and a timid one uses only part of the joystick's travel
// (none at all: it runs straight on). The difficulty ramp is measured by playing each level at
// several such settings.
#pragma once

struct AutoplaySkill {
    /// Game seconds between a steering decision and the thumb acting on it.
    double reactionSeconds = 0;
    /// The largest joystick deflection used, from 0 (never steers) to 1 (full travel).
    float steeringLimit = 1;
    bool operator==(const AutoplaySkill&) const = default;
};
