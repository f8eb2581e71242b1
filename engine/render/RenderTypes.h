// The component types of the renderer, by the names scene files use.
#pragma once

namespace engine {

/// Registers Camera, Light, RenderSettings, MeshFilter and MeshRenderer.
void RegisterRenderTypes();

}  // namespace engine
