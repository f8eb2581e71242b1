// The particle pass: the live particles of every playing system as round billboards facing
// the camera, blended back to front over the opaque scene, all in one instanced call.
#pragma once

#include "engine/render/internal/FrameState.h"
#include "engine/render/internal/GlProgram.h"

#include <GLES3/gl3.h>

#include <vector>

namespace engine {
class ParticleSystem;
}

namespace engine::internal {

class ParticlePass {
public:
    /// Starts the program in `batch` unless it is made (or cannot be).
    void Prepare(ProgramBatch& batch);
    void Draw(const std::vector<ParticleSystem*>& systems, const FrameState& frame);
    void Release();

private:
    struct Instance {
        Vector4 centreSize;  // world centre, size across
        glm::u8vec4 color;
        float depth;         // along the view, for the order; the shader does not read it
    };
    void Adopt(bool linked);

    std::vector<Instance> instances_;
    GLuint program_ = 0, vertexArray_ = 0, buffer_ = 0;
    GLint viewProj_ = -1, right_ = -1, up_ = -1;
    bool failed_ = false;
};

}  // namespace engine::internal
