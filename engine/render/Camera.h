// Camera: a perspective view of the scene from its object's pose, looking along the object's
// forward (+z) axis. It clears to a solid colour or to a vertical gradient sky (the sky colours
// live in RenderSettings). The field of view is made for the phone's 9:16 portrait picture: a
// wider picture (a tablet) keeps its vertical field and sees more at the sides; a narrower one
// (a tall phone) keeps its horizontal field, so that the width in view stays whole and the
// extra height shows more of what lies ahead.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

/// Numbered as scene files store them.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2 };

class Camera : public Component {
    ENGINE_COMPONENT(Camera, "Camera", Component)
public:
    static void Reflect(TypeBuilder& t);

    /// The first enabled camera tagged "MainCamera" on an active object; else the first enabled
    /// camera; nullptr when there is none.
    static Camera* main();

    /// Vertical field of view in degrees, of a 9:16 picture and of wider ones.
    float fieldOfView = 60;
    /// Distances from the camera in units, near > 0 and far > near.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    /// World to view space, in GL's convention (the camera looks down view space's -z).
    Matrix4x4 worldToCameraMatrix() const;
    /// The vertical field of view in degrees of a picture of `aspect` (width / height).
    float VerticalFieldOfViewFor(float aspect) const;
    /// View to clip space for a picture of `aspect` (width / height).
    Matrix4x4 projectionMatrix(float aspect) const;
};

}  // namespace engine
