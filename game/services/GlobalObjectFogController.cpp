/*
 * Hands one common set of fog values to the object controllers that opted in. Controllers reach
 * the list from two sides, by adding themselves and by being collected when this component is
 * enabled, so it does not matter which kind is enabled first. Update then passes its values on
 * with an edition number, by which Push skips renderers that already show them.
 */
#include "game/services/GlobalObjectFogController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

using namespace engine;

namespace {
bool Contains(const std::vector<Ref<ObjectFogController>>& list, const ObjectFogController* c) {
    return std::any_of(list.begin(), list.end(), [c](const Ref<ObjectFogController>& r) { return r.Get() == c; });
}
}  // namespace

// A visible fog out of the box; emission, the switches and the waves keep the base's zeros.
GlobalObjectFogController::GlobalObjectFogController() {
    mainColor = Color::Red();
    fogSimulationSpace = FogSpace::World;
    fogColor = Color::White();
    fogMinimalHeight = -5;
    fogMaximalHeight = 1;
    fogFalloff = 5;
    fogEmissionPower = 1;
    fogEmissionFalloff = 0.01f;
}

void GlobalObjectFogController::AddFogController(ObjectFogController* c) {
    GlobalObjectFogController* global = instance.Get();
    if (!global || Contains(global->controllers, c)) return;
    global->controllers.emplace_back(c);
}

void GlobalObjectFogController::RemoveFogController(ObjectFogController* c) {
    GlobalObjectFogController* global = instance.Get();
    if (!global) return;
    std::erase_if(global->controllers, [c](const Ref<ObjectFogController>& r) { return r.Get() == c; });
}

void GlobalObjectFogController::OnEnable() {
    if (Exists() && instance.Get() != this) {
        // A scene holds one global controller; a second one removes itself.
        Destroy(this);
        return;
    }
    // The reference survives a disable, so the same component finds itself here when enabled again
    // and keeps its place.
    if (!instance) instance = this;
    CollectSceneControllers();
    FindCamera();
}

void GlobalObjectFogController::CollectSceneControllers() {
    for (ObjectFogController* c : FindObjectsOfType<ObjectFogController>())
        if (!Contains(controllers, c)) controllers.emplace_back(c);
}

void GlobalObjectFogController::FindCamera() {
    cam = Camera::main();
    if (!cam) cam = FindObjectOfType<Camera>();
    if (!cam) Log::Error("Can't find camera!");
}

void GlobalObjectFogController::Update() {
    if (controllers.empty()) return;
    PaintCameraBackground();
    // Taken once, before the loop: while no value changes the number stays the same and Push
    // returns early for renderers whose block is untouched.
    const uint64_t edition = CurrentEdition();
    // The reference of a destroyed controller reads empty and is passed over.
    for (const Ref<ObjectFogController>& ref : controllers)
        if (ObjectFogController* c = ref.Get(); c && c->overridedFromGlobalController) c->Push(*this, edition);
}

void GlobalObjectFogController::PaintCameraBackground() {
    Camera* camera = cam.Get();
    if (!camera) return;
    // The background colour shows only where the camera clears to a solid colour, so both are set
    // together.
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = fogColor;
}

void GlobalObjectFogController::OnDisable() { controllers.clear(); }
