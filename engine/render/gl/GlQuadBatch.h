#pragma once

#include <array>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/gl/GlProgram.h"

namespace engine::gl {

class FontAtlas;

// The corners of a quad: bottom-left, bottom-right, top-right, top-left.
using QuadCorners = std::array<glm::vec3, 4>;

// Flat coloured quads, either solid or showing glyphs of the font atlas, collected and then
// drawn with one call: the user interface and text in the world.
class GlQuadBatch {
public:
    GlQuadBatch() = default;
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    // Needs a current context; uploads the font's atlas (an empty font gives solid quads only).
    bool Init(const FontAtlas& font, std::string& error);

    // A solid quad.
    void AddSolid(const QuadCorners& corners, const glm::vec4& color);
    // A quad showing the atlas between two texture coordinates (bottom-left, top-right).
    void AddGlyph(const QuadCorners& corners, const glm::vec2& uvMin, const glm::vec2& uvMax,
                  const glm::vec4& color);

    // Draws the collected quads through `transform` (to clip space), blended, and empties the
    // batch. Depth testing and culling are left as the caller set them.
    void Flush(const glm::mat4& transform);

private:
    struct Vertex {
        glm::vec3 position;
        // x < 0 marks a solid quad.
        glm::vec2 uv;
        glm::vec4 color;
    };

    GlProgram program_;
    GLint transform_ = -1;
    GLuint texture_ = 0;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace engine::gl
