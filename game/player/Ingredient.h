// Ingredient: an ingredient waiting on the track or sitting on the skewer. It knows its kind and
// the room it takes on the skewer, bobs while it waits, and can fade to a burnt colour.
#pragma once

#include "game/player/IngredientType.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <memory>
#include <vector>

class Ingredient : public engine::Component {
    ENGINE_COMPONENT(Ingredient, "Ingredient", engine::Component)
public:
    static void Reflect(engine::TypeBuilder& t);

    IngredientType _IngredientType = IngredientType::Cheese;
    /// Room along the skewer's local forward axis, in the skewer's local units.
    float ZPose = 0;
    /// Burst colours: entries 0..4 for the five pickup bursts, entry 0 for the loss burst.
    std::vector<engine::Color> _Color;
    engine::Ref<engine::ParticleSystem> _ParticleSystem;
    /// This ingredient's own copy of its renderer's material, taken at the first frame.
    std::shared_ptr<engine::Material> _Material;
    engine::Ref<engine::ParticleSystem> burningPE;
    engine::Color burningColor;
    engine::Ref<engine::MeshFilter> _MeshFilter;
    /// Bitten shapes, by bite stage.
    std::vector<std::shared_ptr<engine::Mesh>> bites;

    void Start() override;
    /// Starts the two-second fade from the current colour to `burningColor`.
    void OnChangeBurningColor();
    /// Per-update step of the fade.
    void ChangeBurningColor(engine::Color color);
};
