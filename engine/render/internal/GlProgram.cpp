/*
 * Builds GL programs in two phases, so that waiting comes last. ProgramBatch::Add issues compile
 * and link commands without asking how they went; Finish then queries each program, logs failures,
 * deletes the shaders and calls `done`. MaterialProgram::Start queues its program this way and
 * looks up its uniforms from that callback. All of it needs the GL context current.
 */
#include "engine/render/internal/GlProgram.h"

#include "engine/core/Log.h"

namespace engine::internal {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing null and is 0 when there is no log; at least one character
    // keeps the buffer valid, and returning c_str() cuts the text at the first null.
    std::string text(size_t(std::max(length, 1)), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.c_str();
}

// Does not ask for the compile status, because that query would wait for the compiler. GL copies
// the source, so the string may go afterwards.
GLuint StartCompile(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

bool Compiled(GLuint shader, GLenum stage, const std::string& label) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
        Log::Error("The " + label + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                   " shader does not compile: " + InfoLog(shader, false));
    return ok;
}

}  // namespace

GLuint ProgramBatch::Add(const ProgramSource& source, const std::string& label, Done done) {
    Pending p{glCreateProgram(), StartCompile(GL_VERTEX_SHADER, source.vertex),
              StartCompile(GL_FRAGMENT_SHADER, source.fragment), label, std::move(done)};
    glAttachShader(p.program, p.vertex);
    glAttachShader(p.program, p.fragment);
    // Linking is requested before either compile is known to have worked; a failed compile just
    // makes the link fail, which Link sorts out later.
    glLinkProgram(p.program);
    pending_.push_back(std::move(p));
    return pending_.back().program;
}

bool ProgramBatch::Link(const Pending& p) {
    // Both stages are checked before returning, so errors in both get logged; the link error that
    // would follow from them is left out.
    const bool vertex = Compiled(p.vertex, GL_VERTEX_SHADER, p.label);
    const bool fragment = Compiled(p.fragment, GL_FRAGMENT_SHADER, p.label);
    if (!vertex || !fragment) return false;
    GLint ok = GL_FALSE;
    glGetProgramiv(p.program, GL_LINK_STATUS, &ok);
    if (!ok) Log::Error("The " + p.label + " shader does not link: " + InfoLog(p.program, true));
    return ok;
}

void ProgramBatch::Finish() {
    std::vector<Pending> started;
    // Emptying pending_ first lets a callback Add to this batch without disturbing the loop, and a
    // second Finish, as from the destructor, tells nobody twice.
    started.swap(pending_);
    for (Pending& p : started) {
        const bool linked = Link(p);
        // An attached shader lives as long as its program; the linked program needs neither.
        glDetachShader(p.program, p.vertex);
        glDetachShader(p.program, p.fragment);
        glDeleteShader(p.vertex);
        glDeleteShader(p.fragment);
        // Deleted before `done` hears of it, so a callback given false must drop the name.
        if (!linked) glDeleteProgram(p.program);
        p.done(linked);
    }
}

// The callback holds `this`, so the object must neither move nor be destroyed until the batch
// finishes. Until then `program` is nonzero but not yet usable.
void MaterialProgram::Start(const Shader& s, unsigned withFeatures, ProgramBatch& batch) {
    shader = &s;
    features = withFeatures;
    // A failure is logged once; the program stays 0 and its objects are skipped.
    program = batch.Add(MaterialProgramSource(s.name(), features), s.name(), [this](bool linked) {
        if (linked) FindLocations();
        else program = 0;
    });
}

void MaterialProgram::FindLocations() {
    // glUniform1i writes to the program in use, so this one must be bound first; it stays bound
    // afterwards.
    glUseProgram(program);
    int unit = 0;
    for (const ShaderProperty& p : shader->properties()) {
        PropertySlot slot{p.id, p.type, glGetUniformLocation(program, p.name.c_str()), p.defaultValue, -1};
        if (p.type == ShaderPropertyType::Texture) {
            // Units count textures only: with "_Color" and "_MainTex", the texture gets unit 0 and
            // the colour keeps -1. The program remembers its sampler units, so they are set just
            // once.
            slot.textureUnit = unit++;
            glUniform1i(slot.location, slot.textureUnit);
        }
        slots.push_back(slot);
    }
    // A uniform the linked program does not use yields -1, which glUniform calls silently ignore.
    viewProj = glGetUniformLocation(program, "u_ViewProj");
    lightDirection = glGetUniformLocation(program, "u_LightDirection");
    lightColor = glGetUniformLocation(program, "u_LightColor");
    ambient = glGetUniformLocation(program, "u_Ambient");
    cameraPosition = glGetUniformLocation(program, "u_CameraPosition");
    time = glGetUniformLocation(program, "u_Time");
    fogMode = glGetUniformLocation(program, "u_FogMode");
    fogParams = glGetUniformLocation(program, "u_FogParams");
    fogColor = glGetUniformLocation(program, "u_FogColor");
}

void MaterialProgram::Release() {
    if (program) glDeleteProgram(program);
    program = 0;
    // FindLocations appends, so slots left here would be doubled by another Start.
    slots.clear();
}

}  // namespace engine::internal
