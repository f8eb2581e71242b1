/*
 * Binds field names to the members of MeshFilter and RenderSettings, and registers the renderer's
 * component types with the reflection system.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Messages.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace engine {

void MeshFilter::Reflect(TypeBuilder& t) { t.Field("mesh", &MeshFilter::mesh_); }

void RenderSettings::Reflect(TypeBuilder& t) {
    // These strings are the names scene files use, so changing one breaks existing scenes, while a
    // member can be renamed freely as long as its string stays.
    t.Field("ambientLight", &RenderSettings::ambientLight)
        .Field("skyTopColor", &RenderSettings::skyTopColor)
        .Field("skyHorizonColor", &RenderSettings::skyHorizonColor)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogMode", &RenderSettings::fogMode)
        .Field("fogDensity", &RenderSettings::fogDensity)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance);
}

void RegisterRenderTypes() { RegisterTypes<Camera, Light, RenderSettings, MeshFilter, MeshRenderer>(); }

}  // namespace engine
