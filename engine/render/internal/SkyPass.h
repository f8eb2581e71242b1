// The vertical gradient sky: drawn after the opaque pass at the far plane, so it fills only
// the pixels nothing else covered.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/internal/FrameState.h"
#include "engine/render/internal/GlProgram.h"

#include <GLES3/gl3.h>

namespace engine::internal {

class SkyPass {
public:
    /// Starts the program in `batch` unless it is made (or cannot be).
    void Prepare(ProgramBatch& batch);
    void Draw(const FrameState& frame, const Color& top, const Color& horizon);
    void Release();

private:
    void Adopt(bool linked);

    GLuint program_ = 0;
    GLuint vertexArray_ = 0;
    GLint inverseViewProj_ = -1, top_ = -1, horizon_ = -1;
    bool failed_ = false;
};

}  // namespace engine::internal
