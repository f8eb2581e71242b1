#include "game/hazards/SlamEffect.h"

void SlamEffect::Reflect(engine::TypeBuilder& t) {
    t.Field("ps", &SlamEffect::ps);
    t.Field("_ObstacleType", &SlamEffect::_ObstacleType);
    t.Field("_AudioSource", &SlamEffect::_AudioSource);
    t.Method("PlaySlamEffect", &SlamEffect::PlaySlamEffect);
    t.Method("PlayKnifeSound", &SlamEffect::PlayKnifeSound);
}

void SlamEffect::PlaySlamEffect() {
    if (ps) ps->Play();
    if (_ObstacleType == ObstacleType::Spatula && _AudioSource) _AudioSource->Play();
}

void SlamEffect::PlayKnifeSound() {
    if (_ObstacleType == ObstacleType::Knife && _AudioSource) _AudioSource->Play();
}
