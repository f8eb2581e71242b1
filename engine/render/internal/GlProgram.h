// A linked GL program and the uniform locations the renderer sets on it.
#pragma once

#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <string>
#include <vector>

namespace engine::internal {

/// Compiles and links; 0 after an error line naming `label` and the compiler's message.
GLuint LinkProgram(const std::string& vertex, const std::string& fragment, const std::string& label);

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
    GLuint program = 0;
    std::vector<PropertySlot> slots;
    GLint viewProj = -1, lightDirection = -1, lightColor = -1, ambient = -1;
    GLint cameraPosition = -1, time = -1, fogMode = -1, fogParams = -1, fogColor = -1;
    long long frameSet = -1;  // the frame whose scene-wide values are set on the program

    /// Links the program for `shader` with `features`; false after an error line.
    bool Build(const Shader& shader, unsigned features);
    void Release();
};

}  // namespace engine::internal
