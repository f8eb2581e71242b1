// What every pass of one frame shares: the view, the scene-wide light and fog, and the counts.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/RenderStats.h"

namespace engine::internal {

struct FrameState {
    long long frame = 0;
    Matrix4x4 view{1.0f};
    Matrix4x4 projection{1.0f};
    Matrix4x4 viewProj{1.0f};
    Vector3 cameraPosition{0, 0, 0};
    Vector3 lightDirection{0, -1, 0};  // the way the light travels
    Vector3 lightColor{0, 0, 0};
    Vector3 ambient{0, 0, 0};
    float fogMode = 0;                 // 0 none, else FogMode's number
    Vector3 fogParams{0, 0, 0};        // density, start, end
    Vector3 fogColor{0, 0, 0};
    float time = 0;
    RenderStats* stats = nullptr;
};

}  // namespace engine::internal
