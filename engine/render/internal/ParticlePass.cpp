/*
 * Collects particles into one instance list, sorts it and draws it with a program, vertex array
 * and buffer that last until Release. Prepare starts the program in a batch, and the batch's
 * callback, Adopt, then makes the other GL objects or notes the failure so that Prepare doesn't
 * start it again. Draw goes through BuildMissing first, for when nothing was prepared.
 */
#include "engine/render/internal/ParticlePass.h"

#include "engine/particles/ParticleSystem.h"

#include <algorithm>

namespace engine::internal {

void ParticlePass::Prepare(ProgramBatch& batch) {
    // The callback holds `this`, so the pass must stay where it is until the batch has called it.
    if (!program_ && !failed_)
        program_ = batch.Add(ParticleProgramSource(), "particle", [this](bool linked) { Adopt(linked); });
}

void ParticlePass::Adopt(bool linked) {
    if (!linked) {
        program_ = 0;
        failed_ = true;
        return;
    }
    viewProj_ = glGetUniformLocation(program_, "u_ViewProj");
    right_ = glGetUniformLocation(program_, "u_CameraRight");
    up_ = glGetUniformLocation(program_, "u_CameraUp");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(offsetof(Instance, centreSize)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Instance), reinterpret_cast<const void*>(offsetof(Instance, color)));
    // A divisor of 1 steps once per instance, so all four corners of a billboard read the same
    // centre, size and colour.
    glVertexAttribDivisor(0, 1);
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
}

void ParticlePass::Draw(const std::vector<ParticleSystem*>& systems, const FrameState& frame) {
    instances_.clear();
    const Vector3 forward = -Vector3(frame.view[0][2], frame.view[1][2], frame.view[2][2]);  // view looks down -z
    for (const ParticleSystem* system : systems)
        for (const Particle& p : system->particles()) {
            const Vector3 world = system->WorldPosition(p);
            // Clamping keeps bright colours from overflowing a byte, and adding 0.5 rounds: 0.5
            // becomes 128.
            const glm::u8vec4 color(glm::clamp(p.color.ToVector(), 0.0f, 1.0f) * 255.0f + 0.5f);
            instances_.push_back({Vector4(world, p.size), color, glm::dot(world - frame.cameraPosition, forward)});
        }
    // Leaves before building, so a scene without particles doesn't pay for the program here.
    if (instances_.empty()) return;
    BuildMissing(*this, *frame.stats);
    if (!program_) return;
    std::sort(instances_.begin(), instances_.end(), [](const Instance& a, const Instance& b) { return a.depth > b.depth; });
    glUseProgram(program_);
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(frame.viewProj));
    // The camera's right and up in world space are the view matrix's first two rows.
    glUniform3f(right_, frame.view[0][0], frame.view[1][0], frame.view[2][0]);
    glUniform3f(up_, frame.view[0][1], frame.view[1][1], frame.view[2][1]);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Instance)), instances_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Particles write no depth; the state is put back after the call for whatever draws next.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(instances_.size()));
    frame.stats->drawCalls++;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void ParticlePass::Release() {
    if (program_) glDeleteProgram(program_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    program_ = vertexArray_ = buffer_ = 0;
}

}  // namespace engine::internal
