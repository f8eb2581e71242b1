/*
 * Picks the scene's camera and computes its view and projection matrices from the object's pose
 * and the public fields. Nothing is cached, so a changed field or transform counts at the next
 * call. Out-of-range settings are clamped during the calculation and the fields keep what was set.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Camera::Reflect(TypeBuilder& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor);
}

namespace {
/// The picture shape the field of view is made for: the phone held upright.
constexpr float PORTRAIT_ASPECT = 9.0f / 16.0f;
}  // namespace

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        // Remembered as the fallback while the search for a tagged camera goes on.
        if (!first) first = c;
    }
    return first;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The world is left-handed (+z forward); GL's view space looks down -z, hence the flip.
    const Transform& t = transform();
    // The object's scale is left out, so a scaled object does not stretch the view.
    const Matrix4x4 cameraToWorld = glm::translate(Matrix4x4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

float Camera::VerticalFieldOfViewFor(float aspect) const {
    const float held = std::clamp(fieldOfView, 1.0f, 179.0f);
    // The negated test also catches NaN.
    if (!(aspect > 0) || aspect >= PORTRAIT_ASPECT) return held;
    // Keeps the width: 60 degrees at aspect 0.45 becomes about 71.6.
    const float halfTangent = std::tan(glm::radians(held) * 0.5f) * PORTRAIT_ASPECT / aspect;
    return std::min(glm::degrees(2.0f * std::atan(halfTangent)), 179.0f);
}

Matrix4x4 Camera::projectionMatrix(float aspect) const {
    // Perspective needs near above zero and far beyond near, or it divides by zero.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspective(glm::radians(VerticalFieldOfViewFor(aspect)), aspect, nearPlane, farPlane);
}

}  // namespace engine
