// Obstacles: a hazard on the track. A knife cuts the first ingredient that touches it off the
// skewer, a spatula flips it onto the track, a gas stove burns every ingredient that passes.
#pragma once

#include "game/hazards/ObstacleType.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

class Ingredient;

class Obstacles : public engine::Component {
    ENGINE_COMPONENT(Obstacles, "Obstacles", engine::Component)
public:
    static void Reflect(engine::TypeBuilder& t);

    ObstacleType _ObstacleType = ObstacleType::Knife;
    /// Set by the first contact the hazard acts on; never cleared.
    bool isCollided = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Cut(engine::GameObject& other);
    void Knock(Ingredient& ing);
    void Burn(Ingredient& ing);
    engine::Coroutine IngredientCollide(engine::Ref<engine::BoxCollider> volume);
    engine::Coroutine StopBurningPE(engine::Ref<Ingredient> ing);
};
