/*
 * Derives a canvas's scale factor and size from the screen and the scaler, and keeps its
 * rectangles in step with them. Awake resets the transform and provides a RectTransform; enabling
 * and disabling then add the canvas to the UiSystem and remove it. The same UiSystem supplies the
 * screen size.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/internal/ExactComponent.h"

namespace engine {

void Canvas::Reflect(TypeBuilder& t) {
    t.Field("renderMode", &Canvas::renderMode);
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (internal::ExactComponent<Canvas>(t->gameObject())) return false;
    return true;
}

// A nested canvas takes its root's factor, whatever scaler it carries itself.
float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        const RectTransform* rect = GetComponent<RectTransform>();
        const Canvas* root = rect ? rect->rootCanvas() : nullptr;
        return root ? root->scaleFactor() : 1.0f;
    }
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    const UiSystem* ui = UiSystem::Find();
    return scaler->ScaleFactorFor(ui ? ui->screenSize() : REFERENCE_RESOLUTION);
}

Vector2 Canvas::size() const {
    // Without a UiSystem the reference resolution stands in for the screen. A screen of 1080 x
    // 1920 at factor 2 gives 540 x 960 units.
    const UiSystem* ui = UiSystem::Find();
    return (ui ? ui->screenSize() : REFERENCE_RESOLUTION) / scaleFactor();
}

RectTransform* Canvas::RootRect() const { return internal::ExactComponent<RectTransform>(gameObject()); }

void Canvas::Resize(const std::function<void()>& change) {
    RectTransform* root = RootRect();
    // The first sync must run under the old size and the second under the new one, so `change` has
    // to stay between them.
    if (root) root->SyncHierarchy();
    change();
    if (root) root->SyncHierarchy();
}

void Canvas::Awake() {
    // A screen-space canvas stands at the origin of its own frame, so that world positions of
    // its objects are canvas positions.
    Transform& t = transform();
    t.SetPosition({0, 0, 0});
    t.SetRotation(IdentityRotation());
    t.SetLocalScale({1, 1, 1});
    RectTransform* root = RootRect();
    if (!root) root = gameObject().AddComponent<RectTransform>();
    root->SyncHierarchy();
}

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Find()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(*this);
}

}  // namespace engine
