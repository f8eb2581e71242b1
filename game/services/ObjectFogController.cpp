/*
 * Moves one object's fog values from its shared material to its renderer's property block.
 * Enabling reads them and registers with the global controller, Update pushes them unless that
 * controller supplies its own, and disabling empties the block.
 */
#include "game/services/ObjectFogController.h"

#include "game/services/GlobalObjectFogController.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"

using namespace engine;

void ObjectFogController::Reflect(TypeBuilder& t) {
    t.Field("renderer", &ObjectFogController::renderer);
    t.Field("overridedFromGlobalController", &ObjectFogController::overridedFromGlobalController);
}

void ObjectFogController::Awake() {
    if (!mpb) mpb.emplace();
    if (!renderer) renderer = GetComponent<MeshRenderer>();
}

void ObjectFogController::OnEnable() {
    if (!mpb || !renderer) {
        mpb.emplace();
        renderer = GetComponent<MeshRenderer>();
    }
    if (MeshRenderer* target = renderer.Get()) {
        target->GetPropertyBlock(*mpb);
        // The shared material, not a copy: the scene's values give way to the material's.
        if (const auto material = target->sharedMaterial()) ReadFrom(*material);
    }
    GlobalObjectFogController::AddFogController(this);
}

void ObjectFogController::Update() {
    if (overridedFromGlobalController && GlobalObjectFogController::Exists()) return;
    // This number never equals one of the global controller's, so the first push after taking over
    // from it is not skipped, even if no value here has changed.
    Push(*this, CurrentEdition());
}

void ObjectFogController::OnDisable() {
    MeshRenderer* target = renderer.Get();
    if (!mpb || !target) return;
    // An empty block brings back the shared material's own values.
    mpb->Clear();
    target->SetPropertyBlock(*mpb);
    if (GlobalObjectFogController::Exists()) GlobalObjectFogController::RemoveFogController(this);
}

void ObjectFogController::Write(MeshRenderer& target, const FogParameters& values, uint64_t edition) {
    target.GetPropertyBlock(*mpb);
    values.WriteTo(*mpb);
    target.SetPropertyBlock(*mpb);
    pushedEdition_ = edition;
    // Read after the block is set, so that it stands for the block just applied; a later
    // difference tells Push that the block was replaced.
    pushedBlockVersion_ = target.propertyBlockVersion();
}
