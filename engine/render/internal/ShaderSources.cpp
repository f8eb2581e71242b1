/*
 * Supplies the vertex and fragment text that the draw passes link into programs. A material's
 * fragment stage is joined from three parts: a header with the version line and feature defines, a
 * common block with the inputs, fog and albedo helpers, and a body with main(). The sky, UI and
 * particle pairs are fixed text. Outputs of a vertex stage must keep the names and types its
 * fragment stage reads, and the attribute locations must agree with the vertex layouts set up by
 * the draw code.
 */
#include "engine/render/internal/ShaderSources.h"

namespace engine::internal {

namespace {

// The inverse transpose keeps normals upright on stretched objects: with scale (2, 1, 1), a normal
// along (1, 1, 0) turns to (0.5, 1, 0) before it is normalised. v_Light is flat, so a triangle
// takes it from one vertex, and its three corners need the same normal.
constexpr const char* MATERIAL_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;

uniform mat4 u_ViewProj;
uniform vec3 u_LightDirection;  // the way the light travels
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;

out vec3 v_WorldPosition;
out vec3 v_LocalPosition;
out vec2 v_Uv;
out vec4 v_Color;
flat out vec3 v_Light;

void main() {
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    vec4 world = model * vec4(a_Position, 1.0);
    // Normals are per face, so lighting per vertex is lighting per face: the flat look.
    vec3 normal = normalize(transpose(inverse(mat3(model))) * a_Normal);
    v_Light = u_Ambient + u_LightColor * max(dot(normal, -u_LightDirection), 0.0);
    v_WorldPosition = world.xyz;
    v_LocalPosition = a_Position;
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_ViewProj * world;
}
)";

// Has no version line, so it must follow the header. Linear fog with start 10 and end 30 keeps (30
// - 20) / 20 = 0.5 of the colour at distance 20; with density 0.05, both exponential modes keep
// exp(-1), about 0.37, there. Mode 0 has no branch of its own, so a scene without fog relies on
// USE_FOG being left out.
constexpr const char* FRAGMENT_COMMON = R"(
precision highp float;

in vec3 v_WorldPosition;
in vec3 v_LocalPosition;
in vec2 v_Uv;
in vec4 v_Color;
flat in vec3 v_Light;
out vec4 o_Color;

uniform vec3 u_CameraPosition;
uniform float u_Time;
uniform float u_FogMode;     // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 u_FogParams;    // density, start, end
uniform vec3 u_FogColor;

// How much of the surface's own colour survives the scene's distance fog (1: no fog).
float StandardFogKeep() {
#ifdef USE_FOG
    float d = length(v_WorldPosition - u_CameraPosition);
    if (u_FogMode < 1.5) return clamp((u_FogParams.z - d) / max(u_FogParams.z - u_FogParams.y, 1e-4), 0.0, 1.0);
    float x = u_FogParams.x * d;
    return u_FogMode < 2.5 ? exp(-x) : exp(-x * x);
#else
    return 1.0;
#endif
}

vec4 Albedo(vec4 color, sampler2D picture) {
#ifdef USE_TEXTURE
    // Pictures are stored top row first; mesh coordinates count v up from the bottom.
    return color * texture(picture, vec2(v_Uv.x, 1.0 - v_Uv.y)) * v_Color;
#else
    return color * v_Color;
#endif
}
)";

// Light is applied before the fog, so the fog colour itself is not shaded. A keep of 1 leaves the
// surface and 0 gives pure fog; the alpha of _Color is dropped.
constexpr const char* LIT_FRAGMENT = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() {
    vec3 c = Albedo(_Color, _MainTex).rgb * v_Light;
#ifdef USE_FOG
    c = mix(u_FogColor, c, StandardFogKeep());
#endif
    o_Color = vec4(c, 1.0);
}
)";

constexpr const char* UNLIT_FRAGMENT = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() {
    vec3 c = Albedo(_Color, _MainTex).rgb;
#ifdef USE_FOG
    c = mix(u_FogColor, c, StandardFogKeep());
#endif
    o_Color = vec4(c, 1.0);
}
)";

// With min 0, max 10 and falloff 2, height 5 gives depth 0.5 and fog 0.25 times the alpha of
// _FogColor; the glow ignores that alpha. The small floors avoid a division by zero and pow(0, 0),
// which is undefined. Distance fog comes last so that it also covers the glow, and it changes
// nothing without USE_FOG, as the keep is then 1.
constexpr const char* HEIGHT_FOG_FRAGMENT = R"(
uniform vec4 _Color;
uniform float _FogRelativeWorldOrLocal;  // 0: heights in the object's space, 1: in world space
uniform vec4 _FogColor;
uniform float _FogMin;                   // full fog at and below this height
uniform float _FogMax;                   // no fog at and above this height
uniform float _FogFalloff;               // exponent of the fall from min to max (1: linear)
uniform vec4 _FogEmissionColor;
uniform float _FogEmissionPower;
uniform float _FogEmissionFalloff;
uniform vec4 _EmissionColor;
uniform float _EmissionPower;
uniform float _STANDARD_FOG;             // > 0.5: the scene's distance fog applies on top
uniform float _OVERRIDE_FOG_COLOR;       // > 0.5: that distance fog takes _FogColor
uniform float _ANIMATION;                // > 0.5: the fog height waves over time
uniform float _FogWaveSpeedX;
uniform float _FogWaveSpeedZ;
uniform float _FogWaveAmplitudeX;
uniform float _FogWaveAmplitudeZ;
uniform float _FogWaveFreqX;
uniform float _FogWaveFreqZ;

void main() {
    vec3 p = _FogRelativeWorldOrLocal > 0.5 ? v_WorldPosition : v_LocalPosition;
    float height = p.y;
    if (_ANIMATION > 0.5) {
        height += sin(u_Time * _FogWaveSpeedX + p.x * _FogWaveFreqX) * _FogWaveAmplitudeX
                + sin(u_Time * _FogWaveSpeedZ + p.z * _FogWaveFreqZ) * _FogWaveAmplitudeZ;
    }
    float depth = clamp((_FogMax - height) / max(_FogMax - _FogMin, 1e-4), 0.0, 1.0);
    float fog = pow(depth, max(_FogFalloff, 1e-3)) * _FogColor.a;
    float glow = pow(depth, max(_FogEmissionFalloff, 1e-3));

    vec3 surface = _Color.rgb * v_Color.rgb * v_Light + _EmissionColor.rgb * _EmissionPower;
    vec3 c = mix(surface, _FogColor.rgb, fog) + _FogEmissionColor.rgb * (_FogEmissionPower * glow);
    if (_STANDARD_FOG > 0.5) {
        vec3 distanceFog = _OVERRIDE_FOG_COLOR > 0.5 ? _FogColor.rgb : u_FogColor;
        c = mix(distanceFog, c, StandardFogKeep());
    }
    o_Color = vec4(c, 1.0);
}
)";

// Vertex IDs 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), which enclose the whole
// screen without a vertex buffer. The points must be divided by w before they are subtracted to
// give a world direction.
constexpr const char* SKY_VERTEX = R"(#version 300 es
uniform mat4 u_InverseViewProj;
out vec3 v_Direction;
void main() {
    // One triangle covering the screen, at the far plane so it shows only where nothing was drawn.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = u_InverseViewProj * vec4(p, 1.0, 1.0);
    vec4 nearPoint = u_InverseViewProj * vec4(p, -1.0, 1.0);
    v_Direction = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root makes the top colour come in quickly: at up = 0.25 the mix is already half.
// Directions below the horizon clamp to the horizon colour.
constexpr const char* SKY_FRAGMENT = R"(#version 300 es
precision highp float;
uniform vec3 u_SkyTop;
uniform vec3 u_SkyHorizon;
in vec3 v_Direction;
out vec4 o_Color;
void main() {
    float up = clamp(normalize(v_Direction).y, 0.0, 1.0);
    o_Color = vec4(mix(u_SkyHorizon, u_SkyTop, sqrt(up)), 1.0);
}
)";

constexpr const char* UI_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform vec2 u_ScreenSize;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The glyph's edge lies at 0.5. The blend band follows fwidth, so it stays about a pixel wide at
// different text sizes; its floor keeps the two smoothstep edges apart, since equal edges are
// undefined.
constexpr const char* UI_FRAGMENT = R"(#version 300 es
precision mediump float;
uniform sampler2D u_Texture;
uniform float u_DistanceField;  // > 0.5: the texture's red channel is a glyph's distance field
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main() {
    vec4 t = texture(u_Texture, v_Uv);
    if (u_DistanceField > 0.5) {
        float d = t.r;
        float w = max(fwidth(d) * 0.7, 0.01);
        o_Color = vec4(v_Color.rgb, v_Color.a * smoothstep(0.5 - w, 0.5 + w, d));
    } else {
        o_Color = v_Color * t;
    }
}
)";

// IDs 0 to 3 give the corners in triangle strip order: (-1, -1), (1, -1), (-1, 1), (1, 1). Half
// the size is applied to each, so size 2 reaches 1 unit from the centre along each camera axis.
constexpr const char* PARTICLE_VERTEX = R"(#version 300 es
layout(location = 0) in vec4 a_CentreSize;  // world centre, size across
layout(location = 1) in vec4 a_Color;
uniform mat4 u_ViewProj;
uniform vec3 u_CameraRight;
uniform vec3 u_CameraUp;
out vec2 v_Corner;
out vec4 v_Color;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec3 world = a_CentreSize.xyz + (u_CameraRight * corner.x + u_CameraUp * corner.y) * (a_CentreSize.w * 0.5);
    v_Corner = corner;
    v_Color = a_Color;
    gl_Position = u_ViewProj * vec4(world, 1.0);
}
)";

constexpr const char* PARTICLE_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 v_Corner;
in vec4 v_Color;
out vec4 o_Color;
void main() {
    float r = length(v_Corner);
    float alpha = 1.0 - smoothstep(0.8, 1.0, r);
    if (alpha <= 0.0) discard;
    o_Color = vec4(v_Color.rgb, v_Color.a * alpha);
}
)";

}  // namespace

ProgramSource MaterialProgramSource(std::string_view shaderName, unsigned features) {
    const char* fragment = shaderName == "Lit"         ? LIT_FRAGMENT
                           : shaderName == "Unlit"     ? UNLIT_FRAGMENT
                           : shaderName == "HeightFog" ? HEIGHT_FOG_FRAGMENT
                                                       : nullptr;
    if (!fragment) return {};
    // GLSL ES needs the version line first, and the defines must stand before the common block
    // that tests them.
    std::string header = "#version 300 es\n";
    if (features & FEATURE_TEXTURE) header += "#define USE_TEXTURE\n";
    if (features & FEATURE_FOG) header += "#define USE_FOG\n";
    return {MATERIAL_VERTEX, header + FRAGMENT_COMMON + fragment};
}

ProgramSource SkyProgramSource() { return {SKY_VERTEX, SKY_FRAGMENT}; }
ProgramSource UiProgramSource() { return {UI_VERTEX, UI_FRAGMENT}; }
ProgramSource ParticleProgramSource() { return {PARTICLE_VERTEX, PARTICLE_FRAGMENT}; }

}  // namespace engine::internal
