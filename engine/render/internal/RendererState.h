// Everything the renderer keeps in its GL context; made anew for every context.
#pragma once

#include "engine/render/internal/GpuResources.h"
#include "engine/render/internal/ParticlePass.h"
#include "engine/render/internal/ScenePass.h"
#include "engine/render/internal/SkyPass.h"
#include "engine/render/internal/UiPass.h"

#include <vector>

namespace engine {
class MeshRenderer;
}

namespace engine::internal {

/// What the objects in a scene may come to draw, active now or not: the programs to build
/// before their first frame.
struct DrawingNeeds {
    std::vector<const MeshRenderer*> renderers;
    bool fog = false;  // the scene's distance fog is on
    bool sky = false;  // a camera clears to the sky
    bool particles = false;
    bool ui = false;
};

struct RendererState {
    GpuResources gpu;
    ScenePass scene;
    SkyPass sky;
    ParticlePass particles;
    UiPass ui;

    /// Builds the programs `needs` calls for that are not made yet, side by side; the context is current.
    void Prepare(const DrawingNeeds& needs) {
        ProgramBatch batch;
        scene.Prepare(needs.renderers, needs.fog, batch);
        if (needs.sky) sky.Prepare(batch);
        if (needs.particles) particles.Prepare(batch);
        if (needs.ui) ui.Prepare(batch);
        batch.Finish();
    }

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
