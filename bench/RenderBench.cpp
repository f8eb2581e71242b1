// One offscreen frame at the phone's 1080 x 1920 on the software rasteriser: a scene of 300
// lit objects drawn by the engine (a whole engine frame: the renderer batches and instances),
// side by side with a bare OpenGL ES loop drawing the same 300 lit cubes into the same kind of
// target with one shader, one draw call per cube and no engine. Both wait for the picture to be
// finished each frame. Counters: median and 99th percentile frame time (ms) and draw calls.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int OBJECTS = 300;
constexpr int COLUMNS = 10;
constexpr float SPACING = 1.5f;
constexpr float CUBE_SIZE = 1.3f;
const Vector3 CAMERA_POSITION{0, 7, -7};
const Vector3 CAMERA_EULER{28, 0, 0};
const Vector3 LIGHT_EULER{50, -30, 0};
const Color PALETTE[] = {{0.95f, 0.3f, 0.2f, 1}, {0.98f, 0.8f, 0.25f, 1}, {0.4f, 0.8f, 0.3f, 1},
                         {0.3f, 0.55f, 0.95f, 1}, {0.9f, 0.5f, 0.8f, 1}, {0.85f, 0.85f, 0.8f, 1}};

/// The cubes stand close together on a 10 x 30 grid running away from the camera, each turned
/// its own way, so that they fill most of the picture and hide one another.
Vector3 CubePosition(int i) {
    return {(float(i % COLUMNS) - (COLUMNS - 1) / 2.0f) * SPACING, 0, float(i / COLUMNS) * SPACING};
}
Vector3 CubeEuler(int i) { return {0, float(i * 37 % 360), 0}; }

/// Frame times of the timed loop, summarised into counters.
class FrameTimes {
public:
    template <class Frame>
    void Run(benchmark::State& state, Frame frame) {
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            frame();
            glFinish();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(seconds);
            samples_.push_back(seconds * 1000);
        }
        std::sort(samples_.begin(), samples_.end());
        if (samples_.empty()) return;
        state.counters["median_ms"] = samples_[samples_.size() / 2];
        state.counters["p99_ms"] = samples_[std::min(samples_.size() - 1, samples_.size() * 99 / 100)];
    }

private:
    std::vector<double> samples_;
};

/// BROCHETTE_BENCH_PICTURES=folder keeps the last frame of each loop, to compare them by eye.
void SavePictureIfAsked(platform::OffscreenContext& target, const std::string& name) {
    if (const char* folder = std::getenv("BROCHETTE_BENCH_PICTURES"))
        target.SavePng(std::filesystem::path(folder) / ("render-bench-" + name + ".png"));
}

std::unique_ptr<platform::OffscreenContext> MakeTarget(benchmark::State& state) {
    auto target = platform::OffscreenContext::Create();
    if (!target) state.SkipWithError("no EGL display: offscreen drawing is not available");
    return target;
}

void BM_EngineFrame300LitObjects(benchmark::State& state) {
    EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "brochette-bench";
    Engine e(config);
    auto target = MakeTarget(state);
    if (!target) return;
    auto& renderer = e.AddSubsystem<Renderer>();
    renderer.AttachContext(target.get());

    GameObject* camera = CreateGameObject("Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition(CAMERA_POSITION);
    camera->transform().SetEulerAngles(CAMERA_EULER);
    // The bare loop clears to a colour, so the camera does too.
    auto* view = camera->AddComponent<Camera>();
    view->clearFlags = CameraClearFlags::SolidColor;
    view->backgroundColor = {0.2f, 0.3f, 0.5f, 1};
    CreateGameObject("Light")->AddComponent<Light>()->transform().SetEulerAngles(LIGHT_EULER);
    std::string error;
    auto cube = Mesh::FromDescription(Json{{"shape", "box"}}, &error);
    std::vector<std::shared_ptr<Material>> materials;
    for (const Color& c : PALETTE) {
        materials.push_back(std::make_shared<Material>(*Shader::Find("Lit")));
        materials.back()->SetColor("_Color", c);
    }
    for (int i = 0; i < OBJECTS; ++i) {
        GameObject* go = CreateGameObject("Cube");
        go->transform().SetPosition(CubePosition(i));
        go->transform().SetEulerAngles(CubeEuler(i));
        go->transform().SetLocalScale(Vector3(CUBE_SIZE));
        go->AddComponent<MeshFilter>()->SetMesh(cube);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[size_t(i) % materials.size()]);
    }
    e.Step(1.0f / 60.0f);
    FrameTimes times;
    times.Run(state, [&] { e.Step(1.0f / 60.0f); });
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["objects"] = renderer.stats().objects;
    SavePictureIfAsked(*target, "engine");
}
BENCHMARK(BM_EngineFrame300LitObjects)->UseManualTime()->Iterations(120)->Unit(benchmark::kMillisecond);

// ---- the bare loop -------------------------------------------------------------------------

constexpr const char* BARE_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
uniform mat4 u_ModelViewProj;
uniform mat3 u_Normal;
uniform vec3 u_LightDirection;
flat out float v_Light;
void main() {
    v_Light = 0.45 + max(dot(normalize(u_Normal * a_Normal), -u_LightDirection), 0.0);
    gl_Position = u_ModelViewProj * vec4(a_Position, 1.0);
}
)";

constexpr const char* BARE_FRAGMENT = R"(#version 300 es
precision highp float;
uniform vec4 u_Color;
flat in float v_Light;
out vec4 o_Color;
void main() { o_Color = vec4(u_Color.rgb * v_Light, 1.0); }
)";

GLuint Compile(GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

/// The unit cube as 36 vertices of position and face normal.
std::vector<float> CubeVertices() {
    std::string error;
    auto mesh = Mesh::FromDescription(Json{{"shape", "box"}}, &error);
    std::vector<float> out;
    for (const MeshVertex& v : mesh->vertices())
        out.insert(out.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z});
    return out;
}

/// The camera's view and projection, worked out by hand as a program without the engine would.
Matrix4x4 ViewProjection() {
    const Matrix4x4 cameraToWorld =
        glm::translate(Matrix4x4(1.0f), CAMERA_POSITION) * glm::mat4_cast(EulerToQuaternion(CAMERA_EULER));
    const Matrix4x4 view = glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
    return glm::perspective(glm::radians(60.0f), 1080.0f / 1920.0f, 0.3f, 1000.0f) * view;
}

void BM_BareGlFrame300LitCubes(benchmark::State& state) {
    auto target = MakeTarget(state);
    if (!target) return;
    target->MakeCurrent();
    GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, BARE_VERTEX));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, BARE_FRAGMENT));
    glLinkProgram(program);
    const GLint mvp = glGetUniformLocation(program, "u_ModelViewProj");
    const GLint normal = glGetUniformLocation(program, "u_Normal");
    const GLint light = glGetUniformLocation(program, "u_LightDirection");
    const GLint color = glGetUniformLocation(program, "u_Color");
    const std::vector<float> vertices = CubeVertices();
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(12));

    const Matrix4x4 viewProj = ViewProjection();
    std::vector<Matrix4x4> models;
    for (int i = 0; i < OBJECTS; ++i)
        models.push_back(glm::translate(Matrix4x4(1.0f), CubePosition(i)) * glm::mat4_cast(EulerToQuaternion(CubeEuler(i))) *
                         glm::scale(Matrix4x4(1.0f), Vector3(CUBE_SIZE)));
    const Vector3 lightDirection = EulerToQuaternion(LIGHT_EULER) * Vectors::Forward;

    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer());
    glViewport(0, 0, 1080, 1920);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glUseProgram(program);
    glUniform3fv(light, 1, glm::value_ptr(lightDirection));
    int drawCalls = 0;
    FrameTimes times;
    times.Run(state, [&] {
        drawCalls = 0;
        glClearColor(0.2f, 0.3f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < OBJECTS; ++i) {
            const Matrix4x4 m = viewProj * models[size_t(i)];
            const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(models[size_t(i)])));
            const Color& c = PALETTE[size_t(i) % std::size(PALETTE)];
            glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(m));
            glUniformMatrix3fv(normal, 1, GL_FALSE, glm::value_ptr(n));
            glUniform4f(color, c.r, c.g, c.b, 1);
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size() / 6));
            ++drawCalls;
        }
    });
    state.counters["draw_calls"] = drawCalls;
    SavePictureIfAsked(*target, "bare");
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
}
BENCHMARK(BM_BareGlFrame300LitCubes)->UseManualTime()->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
