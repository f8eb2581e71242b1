#include "engine/render/RenderTypes.h"

#include "engine/core/Messages.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace engine {

void RegisterRenderTypes() { RegisterTypes<Camera, Light, RenderSettings, MeshFilter, MeshRenderer>(); }

}  // namespace engine
