/*
 * Compiles a vertex and a fragment shader, links them and looks up the uniform locations a
 * material needs. Build gets the sources for a shader and its feature bits, has LinkProgram make
 * the program, then fills one slot per property and the scene-wide locations. Failures are logged
 * where they happen and travel up as 0 or false. The GL context must be current throughout.
 */
#include "engine/render/internal/GlProgram.h"

#include "engine/core/Log.h"
#include "engine/render/internal/ShaderSources.h"

namespace engine::internal {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so that an object without a log still gives an empty string; c_str below
    // cuts the text at its terminating zero.
    std::string text(size_t(std::max(length, 1)), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.c_str();
}

GLuint Compile(GLenum stage, const std::string& source, const std::string& label) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("The " + label + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                   " shader does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint LinkProgram(const std::string& vertex, const std::string& fragment, const std::string& label) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, label);
    // Compiled even when the vertex shader failed, so one run reports the errors of both.
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, label);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            Log::Error("The " + label + " shader does not link: " + InfoLog(program, true));
            glDeleteProgram(program);
            program = 0;
        } else {
            // An attached shader lives as long as its program; the linked program needs neither.
            glDetachShader(program, vs);
            glDetachShader(program, fs);
        }
    }
    // Reached on failure too: glDeleteShader ignores 0.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}

bool MaterialProgram::Build(const Shader& s, unsigned withFeatures) {
    // Just the address is kept, so the Shader must outlive this program.
    shader = &s;
    features = withFeatures;
    const ProgramSource source = MaterialProgramSource(s.name(), features);
    program = LinkProgram(source.vertex, source.fragment, s.name());
    if (!program) return false;
    // glUniform1i below writes to the program in use, so this has to come first.
    glUseProgram(program);
    int unit = 0;
    for (const ShaderProperty& p : s.properties()) {
        PropertySlot slot{p.id, p.type, glGetUniformLocation(program, p.name.c_str()), p.defaultValue, -1};
        if (p.type == ShaderPropertyType::Texture) {
            // Units count textures, not properties: for "Lit", "_Color" keeps -1 and "_MainTex"
            // gets unit 0.
            slot.textureUnit = unit++;
            glUniform1i(slot.location, slot.textureUnit);
        }
        slots.push_back(slot);
    }
    // A uniform the linked program does not use has location -1, which the glUniform calls ignore,
    // so features left out need no special case.
    viewProj = glGetUniformLocation(program, "u_ViewProj");
    lightDirection = glGetUniformLocation(program, "u_LightDirection");
    lightColor = glGetUniformLocation(program, "u_LightColor");
    ambient = glGetUniformLocation(program, "u_Ambient");
    cameraPosition = glGetUniformLocation(program, "u_CameraPosition");
    time = glGetUniformLocation(program, "u_Time");
    fogMode = glGetUniformLocation(program, "u_FogMode");
    fogParams = glGetUniformLocation(program, "u_FogParams");
    fogColor = glGetUniformLocation(program, "u_FogColor");
    return true;
}

void MaterialProgram::Release() {
    if (program) glDeleteProgram(program);
    program = 0;
    // Build appends to slots, so entries left here would stand beside those of another Build.
    slots.clear();
}

}  // namespace engine::internal
