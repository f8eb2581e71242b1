// Everything the renderer keeps in its GL context; made anew for every context.
#pragma once

#include "engine/render/internal/GpuResources.h"
#include "engine/render/internal/ParticlePass.h"
#include "engine/render/internal/ScenePass.h"
#include "engine/render/internal/SkyPass.h"
#include "engine/render/internal/UiPass.h"

namespace engine::internal {

struct RendererState {
    GpuResources gpu;
    ScenePass scene;
    SkyPass sky;
    ParticlePass particles;
    UiPass ui;

    /// Frees the GL objects; the context is current.
    void Release() {
        scene.Release();
        sky.Release();
        particles.Release();
        ui.Release();
        gpu.Release();
    }
};

}  // namespace engine::internal
