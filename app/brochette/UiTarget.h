// UiTarget: where a player touches a UI object, in the 1080 x 1920 portrait frame (origin at
// its bottom left), shared by scripts that tap objects by name and the automatic player.
#pragma once

#include "engine/math/Math.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
}

/// The centre of the object's RectTransform, or nothing when it has none.
std::optional<engine::Vector2> CentreOf(const engine::GameObject& go);
/// The centre of the first active object named `name`, or nothing.
std::optional<engine::Vector2> CentreOfActiveObject(const std::string& name);
