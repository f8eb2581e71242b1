// Reads the player's private state in tests.
#pragma once

#include "game/player/Player.h"

// Forwards the player's private fields to tests. It keeps a reference and copies no state, so each
// call reads the value of that moment, and a probe must not outlive its player.
class PlayerProbe {
public:
    explicit PlayerProbe(Player& p) : p_(p) {}
    bool isRolling() const { return p_.isRolling; }
    bool isFinish() const { return p_.isFinish; }
    bool eatingMode() const { return p_.eatingMode; }
    bool isBite() const { return p_.isBite; }
    int biteIndex() const { return p_.biteIndex; }
    int middleIndex() const { return p_.middleIndex; }
    int ingredientBiteCount() const { return p_.ingredientBiteCount; }
    float h() const { return p_.h; }
    engine::Transform& stick() const { return *p_.stick; }

private:
    Player& p_;
};
