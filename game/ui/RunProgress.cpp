/*
 * Fills the progress bar from the character's z position. Start measures the way once; each Update
 * turns the current position into a share of it and keeps the highest value reached.
 */
#include "game/ui/RunProgress.h"

#include "game/flow/GameManager.h"
#include "game/player/Player.h"

#include "engine/core/ReflectionImpl.h"

#include <algorithm>

using namespace engine;

namespace {
// Depth first, starting with the root itself: the first tagged transform in child order wins.
const Transform* FinishLineUnder(const Transform& root) {
    if (root.gameObject().CompareTag("FinishLine")) return &root;
    for (const Transform* child : root.children())
        if (const Transform* found = FinishLineUnder(*child)) return found;
    return nullptr;
}

const Transform* FinishLineInPlay() {
    const GameManager* gm = GameManager::Instance();
    const Transform* levels = gm ? gm->levels.Get() : nullptr;
    const Transform* level = levels ? levels->GetChild(gm->levelManager) : nullptr;
    return level ? FinishLineUnder(*level) : nullptr;
}
}  // namespace

void RunProgress::Reflect(TypeBuilder& t) { t.Field("bar", &RunProgress::bar); }

void RunProgress::Start() {
    const Player* player = Player::Instance();
    const Transform* finish = FinishLineInPlay();
    if (!player || !finish) {
        Log::Error("RunProgress: there is no character or no finish line in the level in play.");
        return;
    }
    startZ = player->transform().position().z;
    finishZ = finish->position().z;
    // A finish line level with or behind the start leaves this false; Travelled then returns 0 and
    // never divides by zero or a negative length.
    measured = finishZ > startZ;
    if (bar) bar->SetValue(0);
}

float RunProgress::Travelled() const {
    const Player* player = Player::Instance();
    if (!player || !measured) return 0;
    // A lost run can count as finished too, so game over is ruled out before the bar is filled.
    if (player->finished() && !(GameManager::Instance() && GameManager::Instance()->isGameOver)) return 1;
    // From 2 to 52, a character at 27 gives 25 / 50 = 0.5.
    return std::clamp((player->transform().position().z - startZ) / (finishZ - startZ), 0.0f, 1.0f);
}

void RunProgress::Update() {
    if (bar) bar->SetValue(std::max(bar->value(), Travelled()));
}
