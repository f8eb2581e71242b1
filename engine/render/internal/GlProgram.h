// Linked GL programs: built in batches, and the uniform locations the renderer sets on them.
#pragma once

#include "engine/render/RenderStats.h"
#include "engine/render/Shader.h"
#include "engine/render/internal/ShaderSources.h"

#include <GLES3/gl3.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::internal {

/// Programs compiled and linked side by side: every one is started before the first is waited
/// for, so that a driver that compiles on threads of its own (GL_KHR_parallel_shader_compile, a
/// browser's GPU process) works on them together instead of one after another.
class ProgramBatch {
public:
    /// Told once the program has linked (true), or has failed after an error line naming the
    /// label and the compiler's message (false; the program is deleted).
    using Done = std::function<void(bool linked)>;

    ProgramBatch() = default;
    ProgramBatch(const ProgramBatch&) = delete;
    ProgramBatch& operator=(const ProgramBatch&) = delete;
    ~ProgramBatch() { Finish(); }

    /// Starts compiling and linking `source`; the program's name, usable once `done` hears it linked.
    GLuint Add(const ProgramSource& source, const std::string& label, Done done);
    /// Waits for every program started and tells each its outcome, in the order they were added.
    void Finish();
    size_t size() const { return pending_.size(); }

private:
    struct Pending {
        GLuint program, vertex, fragment;
        std::string label;
        Done done;
    };
    static bool Link(const Pending& p);
    std::vector<Pending> pending_;
};

/// Builds at once whatever `pass.Prepare(batch)` starts (nothing once the pass has its program),
/// counted in `stats` as built during a frame: what preparing the scene ahead of drawing spares.
template <class Pass>
void BuildMissing(Pass& pass, RenderStats& stats) {
    ProgramBatch batch;
    pass.Prepare(batch);
    stats.programsBuilt += int(batch.size());
    batch.Finish();
}

/// The program of one material shader, with the locations of the shader's properties.
struct MaterialProgram {
    struct PropertySlot {
        int id;
        ShaderPropertyType type;
        GLint location;
        Vector4 fallback;
        int textureUnit;
    };

    const Shader* shader = nullptr;
    unsigned features = 0;  // ProgramFeature bits compiled in
    GLuint program = 0;     // 0 once it has failed to build
    std::vector<PropertySlot> slots;
    GLint viewProj = -1, lightDirection = -1, lightColor = -1, ambient = -1;
    GLint cameraPosition = -1, time = -1, fogMode = -1, fogParams = -1, fogColor = -1;
    long long frameSet = -1;  // the frame whose scene-wide values are set on the program

    /// Starts the program for `shader` with `features` in `batch`; its locations are found once
    /// the batch finishes.
    void Start(const Shader& shader, unsigned features, ProgramBatch& batch);
    void Release();

private:
    void FindLocations();
};

}  // namespace engine::internal
