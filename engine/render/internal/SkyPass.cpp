/*
 * Draws a gradient sky as a single triangle that reads no vertex buffer. Prepare queues the
 * program, Adopt looks up its uniforms once the link result arrives, and Draw calls BuildMissing
 * first in case nothing was prepared. A failed link is remembered, so Prepare does not queue it
 * again.
 */
#include "engine/render/internal/SkyPass.h"

namespace engine::internal {

void SkyPass::Prepare(ProgramBatch& batch) {
    if (!program_ && !failed_) program_ = batch.Add(SkyProgramSource(), "sky", [this](bool linked) { Adopt(linked); });
}

void SkyPass::Adopt(bool linked) {
    if (!linked) {
        program_ = 0;
        failed_ = true;
        return;
    }
    inverseViewProj_ = glGetUniformLocation(program_, "u_InverseViewProj");
    top_ = glGetUniformLocation(program_, "u_SkyTop");
    horizon_ = glGetUniformLocation(program_, "u_SkyHorizon");
    glGenVertexArrays(1, &vertexArray_);
}

void SkyPass::Draw(const FrameState& frame, const Color& top, const Color& horizon) {
    BuildMissing(*this, *frame.stats);
    if (!program_) return;
    glUseProgram(program_);
    glUniformMatrix4fv(inverseViewProj_, 1, GL_FALSE, glm::value_ptr(glm::inverse(frame.viewProj)));
    glUniform3f(top_, top.r, top.g, top.b);
    glUniform3f(horizon_, horizon.r, horizon.g, horizon.b);
    glBindVertexArray(vertexArray_);
    // At the far plane the sky's depth equals that of a buffer cleared to 1, which GL_LESS would
    // reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
    frame.stats->drawCalls++;
}

void SkyPass::Release() {
    if (program_) glDeleteProgram(program_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    program_ = vertexArray_ = 0;
}

}  // namespace engine::internal
