#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"

namespace engine {

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The world is left-handed (+z forward); GL's view space looks down -z, hence the flip.
    const Transform& t = transform();
    const Matrix4x4 cameraToWorld = glm::translate(Matrix4x4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Matrix4x4 Camera::projectionMatrix(float aspect) const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect, nearPlane, farPlane);
}

}  // namespace engine
