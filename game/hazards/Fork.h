// Fork: stands beside the track and watches it with a ray. When the ray meets the character it
// strikes into the path; when it then touches the skewer it snatches one ingredient and goes back.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <string>

class Ingredient;

class Fork : public engine::Component {
    ENGINE_COMPONENT(Fork, "Fork", engine::Component)
public:
    static void Reflect(engine::TypeBuilder& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    /// Takes the skewer's ingredient at `index` (0 .. count - 1, guaranteed by the caller).
    void SnatchIngredient(int index);

    bool isCollided = false;
    bool isSnatch = false;

private:
    void Strike();
    void Snatch(engine::Collider& other);
    void HoldOnTines(Ingredient& ing);
    void ReturnToRest();
    engine::Vector3 AxisTarget(float value) const;

    float maxDistance = 0;
    int rayDirection = 1;
    engine::Ref<engine::GameObject> snatchPoint;
    float moveValue = 0;
    std::string direction = "x";
    int horizontalDirection = 1;
    float defaulPos = 0;
};
