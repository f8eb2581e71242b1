#include "game/hazards/SlamEffect.h"

#include "game/flow/GameManager.h"
#include "game/player/Player.h"

#include "engine/core/ReflectionImpl.h"

namespace {

/// Blades are heard only while the character runs: the main page and the screens at the end
/// of a level are not drowned by the level's knives and spatulas.
bool RunIsOn() {
    const GameManager* gm = GameManager::Instance();
    const Player* player = Player::Instance();
    return gm && gm->isGameStart && !gm->isGameOver && player && !player->finished();
}

}  // namespace

void SlamEffect::Reflect(engine::TypeBuilder& t) {
    t.Field("ps", &SlamEffect::ps);
    t.Field("_ObstacleType", &SlamEffect::_ObstacleType);
    t.Field("_AudioSource", &SlamEffect::_AudioSource);
    t.Method("PlaySlamEffect", &SlamEffect::PlaySlamEffect);
    t.Method("PlayKnifeSound", &SlamEffect::PlayKnifeSound);
}

void SlamEffect::PlaySlamEffect() {
    if (ps) ps->Play();
    if (_ObstacleType == ObstacleType::Spatula && _AudioSource && RunIsOn()) _AudioSource->Play();
}

void SlamEffect::PlayKnifeSound() {
    if (_ObstacleType == ObstacleType::Knife && _AudioSource && RunIsOn()) _AudioSource->Play();
}
