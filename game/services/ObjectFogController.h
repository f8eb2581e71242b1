// ObjectFogController: feeds the fog parameters of one object to its mesh renderer, whenever one changed,
// through the renderer's property block, so that objects sharing one fog material can show
// different fog and the material asset is never touched. At every enable it starts from the
// values of the renderer's shared material. An object that opts in (overridedFromGlobalController)
// shows the scene's GlobalObjectFogController values instead, while that controller is enabled.
#pragma once

#include "game/services/FogParameters.h"

#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <optional>

class ObjectFogController : public FogParameters {
    ENGINE_COMPONENT(ObjectFogController, "ObjectFogController", FogParameters)
public:
    static void Reflect(engine::TypeBuilder& t);

    /// Receives the values; the mesh renderer on the same object when the scene sets none.
    engine::Ref<engine::MeshRenderer> renderer;
    /// This object's one reusable property block, made on first need.
    std::optional<engine::MaterialPropertyBlock> mpb;
    /// Show the global controller's values while it exists and is enabled.
    bool overridedFromGlobalController = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    /// Loads the renderer's current block into `mpb`, writes `values` into it and applies it,
    /// unless the renderer's block is still the one this controller last applied, with values of
    /// the same `edition` (FogParameters::CurrentEdition of `values`). Does nothing without a
    /// renderer or a block.
    void Push(const FogParameters& values, uint64_t edition) {
        // Inline: every controller is asked at every frame, and nearly always nothing changed.
        engine::MeshRenderer* target = renderer.Get();
        if (!mpb || !target) return;
        if (edition == pushedEdition_ && target->propertyBlockVersion() == pushedBlockVersion_) return;
        Write(*target, values, edition);
    }

private:
    void Write(engine::MeshRenderer& target, const FogParameters& values, uint64_t edition);

    uint64_t pushedEdition_ = 0;
    uint64_t pushedBlockVersion_ = 0;
};
