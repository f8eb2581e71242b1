/*
 * Builds a demo scene from JSON text and loads it through the engine's scene loader. Writing and
 * loading are separate steps: the first puts five material files and the scene into a content
 * folder, the second registers component types and asks an engine for the scene by name. The files
 * therefore have to be written first, into the folder that engine uses as its content folder. The
 * scene refers to materials by relative path, so those paths have to match the names used when
 * writing.
 */
#include "DemoScene.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Ui.h"

#include <fstream>

namespace render_testing {

namespace {

// Makes the parent folder first, because opening an output file does not create folders; a folder
// that already exists is left alone. The stream is a temporary, so the file is flushed and closed
// before the function returns, and an older file of that name is replaced.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

/// A lit material of one colour.
std::string Lit(const char* color) {
    // Joins two raw strings around the colour, whose quotes come from the ends of those strings.
    // "#d62828" gives {"shader": "Lit", "properties": {"_Color": "#d62828"}}. The text is not
    // escaped, so the colour must hold no quotes or backslashes.
    return std::string(R"({"shader": "Lit", "properties": {"_Color": ")") + color + R"("}})";
}

// Ids tie children to parents: label 52 sits in panel 51, which sits in canvas 50. The track box
// is centred at y -0.25 and 0.5 high, so its top is y 0; the stripe lies at 0.01 to avoid sharing
// that plane. From height 12.2 and tilted 40 degrees, the camera's centre line meets the track
// 12.2 / tan 40 = 14.5 units ahead, near z 6, among the ingredients. The emission rate is 0, so
// particles come just from the burst of 40. Fog and horizon share one colour, so the far track
// fades into the sky.
constexpr const char* SCENE = R"({"objects": [
  {"id": 1, "name": "Look", "components": [{"type": "RenderSettings", "fields": {
      "ambientLight": [0.55, 0.5, 0.5], "skyTopColor": "#6fa8ff", "skyHorizonColor": "#ffd9a8",
      "fog": true, "fogMode": 1, "fogColor": "#ffd9a8", "fogStartDistance": 30, "fogEndDistance": 90}}]},
  {"id": 2, "name": "Main Camera", "tag": "MainCamera", "position": [0, 12.2, -8.430767], "rotation": [40, 0, 0],
   "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "clearFlags": 1}}]},
  {"id": 3, "name": "Sun", "rotation": [50, -30, 0],
   "components": [{"type": "Light", "fields": {"color": "#fff3e0", "intensity": 0.9}}]},

  {"id": 10, "name": "Track", "position": [0, -0.25, 40],
   "components": [{"type": "MeshFilter", "fields": {"mesh": {"shape": "box", "size": [6, 0.5, 100]}}},
                  {"type": "MeshRenderer", "fields": {"materials": ["materials/track.json"]}}]},
  {"id": 11, "name": "Left Wall", "position": [-3.25, 0.25, 40],
   "components": [{"type": "MeshFilter", "fields": {"mesh": {"shape": "box", "size": [0.5, 1, 100], "rounding": 0.1}}},
                  {"type": "MeshRenderer", "fields": {"materials": ["materials/wall.json"]}}]},
  {"id": 12, "name": "Right Wall", "position": [3.25, 0.25, 40],
   "components": [{"type": "MeshFilter", "fields": {"mesh": {"shape": "box", "size": [0.5, 1, 100], "rounding": 0.1}}},
                  {"type": "MeshRenderer", "fields": {"materials": ["materials/wall.json"]}}]},
  {"id": 13, "name": "Fog Floor", "position": [0, -3, 40],
   "components": [{"type": "MeshFilter", "fields": {"mesh": {"shape": "plane", "size": [80, 140]}}},
                  {"type": "MeshRenderer", "fields": {"materials": ["materials/fog.json"]}}]},

  {"id": 20, "name": "Tomato", "position": [-1.5, 0.5, 4], "rotation": [90, 0, 0],
   "components": [{"type": "MeshFilter", "fields": {"mesh": {"parts": [
        {"shape": "cylinder", "radius": 0.6, "height": 0.25, "segments": 20, "rounding": 0.05, "color": "#e8402a"},
        {"shape": "cylinder", "radius": 0.42, "height": 0.27, "segments": 20, "color": "#ff8a70"}]}}},
                  {"type": "MeshRenderer", "fields": {"materials": ["materials/ingredient.json"]}}]},
  {"id": 21, "name": "Cheese", "position": [1.5, 0.45, 6], "rotation": [0, 30, 0],
   "components": [{"type": "MeshFilter", "fields": {"mesh": {"shape": "box", "size": [0.9, 0.9, 0.9], "rounding": 0.08,
        "color": "#ffd23f", "bites": 2, "biteDirection": [0, 1, 0]}}},
                  {"type": "MeshRenderer", "fields": {"materials": ["materials/ingredient.json"]}}]},
  {"id": 22, "name": "Onion", "position": [0, 0.2, 9],
   "components": [{"type": "MeshFilter", "fields": {"mesh": {"parts": [
        {"shape": "torus", "radius": 0.5, "tubeRadius": 0.12, "color": "#f4eefa"},
        {"shape": "torus", "radius": 0.3, "tubeRadius": 0.1, "color": "#b07cc6"}]}}},
                  {"type": "MeshRenderer", "fields": {"materials": ["materials/ingredient.json"]}}]},
  {"id": 23, "name": "Sausage", "position": [-1.2, 0.3, 12], "rotation": [0, 0, 90],
   "components": [{"type": "MeshFilter", "fields": {"mesh": {"shape": "capsule", "radius": 0.3, "height": 1.4,
        "color": "#a0432a", "bites": 1, "biteDirection": [0, 1, 0]}}},
                  {"type": "MeshRenderer", "fields": {"materials": ["materials/ingredient.json"]}}]},
  {"id": 24, "name": "Meatball", "position": [1.3, 0.45, 14],
   "components": [{"type": "MeshFilter", "fields": {"mesh": {"shape": "sphere", "radius": 0.45, "color": "#7a4a2e"}}},
                  {"type": "MeshRenderer", "fields": {"materials": ["materials/ingredient.json"]}}]},

  {"id": 30, "name": "Knife", "position": [0, 1.2, 18], "rotation": [0, 0, 20],
   "components": [{"type": "MeshFilter", "fields": {"mesh": {"parts": [
        {"shape": "box", "size": [3.2, 0.7, 0.08], "color": "#c9d1d9"},
        {"shape": "box", "size": [1.2, 0.35, 0.25], "position": [2.2, 0, 0], "rounding": 0.08, "color": "#d62828"}]}}},
                  {"type": "MeshRenderer", "fields": {"materials": ["materials/ingredient.json"]}}]},
  {"id": 31, "name": "Warning Stripe", "position": [0, 0.01, 16.5],
   "components": [{"type": "MeshFilter", "fields": {"mesh": {"shape": "plane", "size": [6, 0.6]}}},
                  {"type": "MeshRenderer", "fields": {"materials": ["materials/stripe.json"]}}]},

  {"id": 40, "name": "Pop", "position": [0, 1, 4],
   "components": [{"type": "ParticleSystem", "fields": {"duration": 1, "looping": true, "startLifetime": 0.8,
        "startSpeed": [2, 4], "startSize": [0.15, 0.3], "startColor": "#ffe066", "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 40}], "shape": {"type": 0, "radius": 0.3}}}]},

  {"id": 50, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1080, 1920]}}]},
  {"id": 51, "name": "Order Panel", "parent": 50, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -170],
                                            "sizeDelta": [900, 220]}},
        {"type": "Image", "fields": {"color": [1, 1, 1, 0.85]}}]},
  {"id": 52, "name": "Level Label", "parent": 51, "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [860, 200]}},
        {"type": "Text", "fields": {"text": "LEVEL 1", "fontSize": 120, "alignment": 4, "color": "#3a2a1a"}}]},
  {"id": 53, "name": "Hint", "parent": 50, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 300],
                                            "sizeDelta": [900, 120]}},
        {"type": "Text", "fields": {"text": "Tap to start", "font": "DejaVuSans.ttf", "fontSize": 80, "alignment": 4,
                                    "color": "#ffffff"}}]}
]})";

}  // namespace

// The folder need not exist beforehand. Renaming a material here means changing its path in SCENE
// too, since nothing but the matching text connects them.
void WriteDemoContent(const std::filesystem::path& dir) {
    Write(dir / "materials/track.json", Lit("#8a5a3c"));
    Write(dir / "materials/wall.json", Lit("#d9b38c"));
    // The ingredients and the knife share this one white material; their different colours are
    // given per mesh or per part in the scene.
    Write(dir / "materials/ingredient.json", Lit("#ffffff"));
    Write(dir / "materials/stripe.json", Lit("#d62828"));
    // The fog floor lies at y -3, halfway between _FogMin and _FogMax, and _FogColor repeats the
    // scene's own fog colour so that the two fogs match.
    Write(dir / "materials/fog.json", R"({"shader": "HeightFog", "properties": {
        "_Color": "#5b8c5a", "_FogColor": "#ffd9a8", "_FogMin": -4, "_FogMax": -2, "_FogFalloff": 1,
        "_STANDARD_FOG": 1, "_OVERRIDE_FOG_COLOR": 1}})");
    Write(dir / "demo_scene.json", SCENE);
}

bool LoadDemoScene(engine::Engine& engine) {
    // The scene names its components as text, such as "Camera", "Text" and "ParticleSystem", so
    // the types are registered before the file is read.
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    engine::RegisterParticleTypes();
    // A relative name: the engine looks for it in its own content folder, not in a folder passed
    // to this function.
    return engine.LoadSceneFile("demo_scene.json");
}

}  // namespace render_testing
