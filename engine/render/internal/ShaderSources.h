// GLSL ES 3.00 sources of the built-in programs. The material shaders share one vertex stage
// (instanced: the object's matrix comes per instance) and the scene's light and fog code.
#pragma once

#include <string>
#include <string_view>

namespace engine::internal {

struct ProgramSource {
    std::string vertex;
    std::string fragment;
};

/// Parts of a material program that are compiled in only where they are used, since every
/// instruction of a fragment program costs on a software rasteriser.
enum ProgramFeature : unsigned {
    FEATURE_TEXTURE = 1 << 0,  ///< the material has a picture in "_MainTex"
    FEATURE_FOG = 1 << 1,      ///< the scene's distance fog is on
};

/// The sources for a material shader by its name ("Lit", "Unlit", "HeightFog") with the given
/// features; empty if the name is unknown.
ProgramSource MaterialProgramSource(std::string_view shaderName, unsigned features);
/// The vertical gradient sky drawn behind everything.
ProgramSource SkyProgramSource();
/// UI quads: pictures, and glyphs from a distance-field atlas.
ProgramSource UiProgramSource();
/// Particles as camera-facing round billboards, one instance each.
ProgramSource ParticleProgramSource();

/// Vertex attribute locations shared by the programs and the draw code.
inline constexpr unsigned ATTRIBUTE_POSITION = 0;
inline constexpr unsigned ATTRIBUTE_NORMAL = 1;
inline constexpr unsigned ATTRIBUTE_UV = 2;
inline constexpr unsigned ATTRIBUTE_COLOR = 3;
inline constexpr unsigned ATTRIBUTE_MODEL = 4;  // four columns: 4..7

}  // namespace engine::internal
