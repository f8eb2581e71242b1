// The UI pass: the canvases' draw list (images and texts, in drawing order) as textured
// quads over the 3D view, consecutive quads with the same texture in one draw call.
#pragma once

#include "engine/render/internal/FontAtlas.h"
#include "engine/render/internal/FrameState.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/GpuResources.h"
#include "engine/ui/UiSystem.h"

#include <GLES3/gl3.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::internal {

class UiPass {
public:
    /// Starts the program in `batch` unless it is made (or cannot be).
    void Prepare(ProgramBatch& batch);
    /// `screenSize`: the UI's screen in its pixels, drawn over the whole viewport, which has
    /// `viewportWidth` pixels across.
    void Draw(const std::vector<UiDrawItem>& items, Vector2 screenSize, int viewportWidth, const FrameState& frame,
              GpuResources& gpu);
    void Release();

private:
    struct Vertex {
        Vector2 position;  // UI screen pixels
        Vector2 uv;
        glm::u8vec4 color;
    };
    struct Batch {
        GLuint texture;
        bool distanceField;
        size_t first, count;  // vertices
    };

    void AddImage(const UiDrawItem& item, GpuResources& gpu);
    /// How often the picture of `item` may be halved for the screen it is drawn on.
    int PictureHalvings(const UiDrawItem& item) const;
    void AddText(const UiDrawItem& item);
    void AddQuad(const std::array<Vector2, 4>& corners, Vector2 uvMin, Vector2 uvMax, const Color& color, GLuint texture,
                 bool distanceField);
    FontAtlas* FontFor(const std::string& path);
    void Adopt(bool linked);

    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::map<std::string, std::unique_ptr<FontAtlas>> fonts_;  // by the text's font path; null: unusable
    GLuint program_ = 0, vertexArray_ = 0, buffer_ = 0;
    float viewportPixelsPerUnit_ = 1;  // of the frame being drawn
    GLint screenSizeLocation_ = -1, distanceFieldLocation_ = -1;
    bool failed_ = false;
};

}  // namespace engine::internal
