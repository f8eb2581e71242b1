// Reading a pose the way a player sees it: where an object faces and how far it has rolled.
#pragma once

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace game_test {

/// Degrees about the vertical axis of the object's forward direction, 0 along +z.
inline float YawOf(const engine::Transform& t) {
    const engine::Vector3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

/// Degrees between two rotations, whichever way round.
inline float DegreesBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

/// Signed degrees the object's up direction turned about its forward axis from `before` to `after`.
inline float RollBetween(const engine::Quaternion& before, const engine::Quaternion& after) {
    const engine::Vector3 axis = after * engine::Vectors::Forward;
    const engine::Vector3 u = before * engine::Vectors::Up, v = after * engine::Vectors::Up;
    return glm::degrees(std::atan2(glm::dot(glm::cross(u, v), axis), glm::dot(u, v)));
}

inline bool Near(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance; }
inline bool Near(const engine::Vector3& a, const engine::Vector3& b, float tolerance) {
    return glm::length(a - b) <= tolerance;
}

}  // namespace game_test
