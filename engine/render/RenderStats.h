// RenderStats: what the renderer did in its last frame (for benchmarks and diagnostics).
#pragma once

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    /// Mesh renderers drawn (after culling); an object with two materials counts once.
    int objects = 0;
    int triangles = 0;
    /// Programs compiled and linked during the frame: none once the scene's were built ahead of it.
    int programsBuilt = 0;
};

}  // namespace engine
