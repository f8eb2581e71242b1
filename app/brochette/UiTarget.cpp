/*
 * Turns a UI object, given directly or by name, into the point at its centre.
 */
#include "UiTarget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

std::optional<engine::Vector2> CentreOfActiveObject(const std::string& name) {
    const engine::GameObject* go = engine::GameObject::Find(name);
    return go ? CentreOf(*go) : std::nullopt;
}

std::optional<engine::Vector2> CentreOf(const engine::GameObject& go) {
    auto* rect = go.GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are diagonal: (100, 200) and (300, 600) give (200, 400).
    const engine::Vector3 c = (corners[0] + corners[2]) * 0.5f;
    return engine::Vector2(c.x, c.y);
}
