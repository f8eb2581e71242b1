// GlobalObjectFogController: one per scene. While enabled it gives every registered
// ObjectFogController that opted in one common set of fog values, and paints the camera's
// background in its fog colour. Disabled, it lets go of its list, and the objects show their
// own values again from the next frame on.
#pragma once

#include "game/services/FogParameters.h"
#include "game/services/ObjectFogController.h"

#include "engine/render/Camera.h"

#include <vector>

class GlobalObjectFogController : public FogParameters {
    ENGINE_COMPONENT(GlobalObjectFogController, "GlobalObjectFogController", FogParameters)
public:
    GlobalObjectFogController();

    /// The registered object controllers, in order of registration.
    std::vector<engine::Ref<ObjectFogController>> controllers;

    /// True while the scene's global controller lives and is enabled.
    static bool Exists() {
        const GlobalObjectFogController* global = instance.Get();
        return global && global->isActiveAndEnabled();
    }
    /// Appends `c` to the global controller's list unless it is there already; does nothing
    /// while there is no global controller (enabled or not).
    static void AddFogController(ObjectFogController* c);
    /// Takes `c` off the global controller's list.
    static void RemoveFogController(ObjectFogController* c);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void CollectSceneControllers();
    void FindCamera();
    void PaintCameraBackground();

    static inline engine::Ref<GlobalObjectFogController> instance;
    engine::Ref<engine::Camera> cam;
};
