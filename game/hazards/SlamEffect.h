// SlamEffect: on the animated blade of a knife or spatula; the hazard's animation calls it at
// the frames where the blade strikes.
#pragma once

#include "game/hazards/ObstacleType.h"

#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"

class SlamEffect : public engine::Component {
    ENGINE_COMPONENT(SlamEffect, "SlamEffect", engine::Component)
public:
    static void Reflect(engine::TypeBuilder& t);

    /// Plays the slam particles, and the slap for a spatula while the run is on.
    void PlaySlamEffect();
    /// Plays the chop of a knife while the run is on; nothing for other kinds.
    void PlayKnifeSound();

private:
    engine::Ref<engine::ParticleSystem> ps;
    ObstacleType _ObstacleType = ObstacleType::Knife;
    engine::Ref<engine::AudioSource> _AudioSource;
};
