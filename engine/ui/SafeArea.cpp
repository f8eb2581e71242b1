/*
 * Ties a rectangle's anchors to the safe area's share of the screen. While enabled, the component
 * is registered with the UiSystem, and Follow does the fitting, once at enabling and again
 * whenever it is called.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void SafeArea::Follow() {
    const UiSystem* ui = UiSystem::Find();
    RectTransform* rect = GetComponent<RectTransform>();
    if (!ui || !rect) return;
    const Vector2 screen = ui->screenSize();
    const Rect safe = ui->safeArea();
    // On a screen 2000 high with a safe area from 100 to 1900, the anchors are 0.05 and 0.95.
    const Vector2 lower = safe.min() / screen;
    const Vector2 upper = safe.max() / screen;
    // Each setter syncs the whole tree below, so values that already match are skipped.
    if (rect->anchorMin() != lower) rect->SetAnchorMin(lower);
    if (rect->anchorMax() != upper) rect->SetAnchorMax(upper);
    if (rect->sizeDelta() != Vector2(0, 0)) rect->SetSizeDelta({0, 0});
    if (rect->anchoredPosition() != Vector2(0, 0)) rect->SetAnchoredPosition({0, 0});
}

void SafeArea::OnEnable() {
    if (UiSystem* ui = UiSystem::Find()) ui->AddSafeArea(*this);
    Follow();
}

void SafeArea::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveSafeArea(*this);
}

}  // namespace engine
