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
#include "engine/ui/Rect.h"

namespace engine::gl {

class FontAtlas;

// The corners of a quad: bottom-left, bottom-right, top-right, top-left.
using QuadCorners = std::array<glm::vec3, 4>;

// A screen-aligned rectangle of the user interface: a colour, optionally showing a texture,
// optionally cut to a rounded shape.
struct UiRect {
    // The part drawn, in the units of the flush transform (screen pixels).
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    // Texture coordinates at `min` and at `max`.
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec4 color{1.0f};
    // An RGBA texture multiplied in; 0 for the colour alone.
    GLuint texture = 0;
    // The whole shape the part belongs to (a part is less than the shape when filled or
    // clipped) and the radius of its corners; a radius of 0 keeps the corners square.
    Rect shape;
    float cornerRadius = 0.0f;
};

// Flat coloured quads (solid, showing glyphs of the font atlas, or showing a texture, with
// square or rounded corners) collected and then drawn with as few calls as the textures
// allow: the user interface and text in the world.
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
    // A rectangle in the plane z = 0.
    void AddRect(const UiRect& rect);

    // Draws the collected quads through `transform` (to clip space), blended, and empties the
    // batch. Depth testing and culling are left as the caller set them.
    void Flush(const glm::mat4& transform);

private:
    enum Mode { kSolid = 0, kGlyph = 1, kTextured = 2 };
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
        // The point relative to its shape's centre, and the shape's half size.
        glm::vec4 shape;
        // The mode and the corner radius.
        glm::vec2 kind;
    };
    // Vertices drawn with one texture bound for textured quads.
    struct Run {
        GLuint texture;
        std::size_t first;
    };

    void AddQuad(const QuadCorners& corners, const glm::vec2& uvMin, const glm::vec2& uvMax,
                 const glm::vec4& color, Mode mode);

    GlProgram program_;
    GLint transform_ = -1;
    GLuint texture_ = 0;
    // A white pixel in unit 1 for the quads before the first image.
    GLuint whitePixel_ = 0;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace engine::gl
