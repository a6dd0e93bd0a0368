/*
 * Collects quads as triangles in one vertex list on the CPU and draws them in the order they were
 * added. One shader serves solid, glyph and textured quads, with the mode and corner radius
 * carried in the vertices, so only a change of image texture splits the draw. The Add methods
 * append vertices, AddRect also notes where a new texture begins, and Flush uploads the list,
 * walks those runs and empties both. Init must succeed before the first Flush.
 */
#include "engine/render/gl/GlQuadBatch.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/TextureUpload.h"

namespace engine::gl {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aKind;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vKind;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vKind = aKind;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// The mode arrives as a float, so it is compared halfway between its values 0, 1 and 2. For a half
// size of (50, 20) and a radius of 8, the edge point (50, 0) gives q = (8, -12) and a distance of
// 0, so half the alpha; the corner (50, 20) gives q = (8, 8) and a distance of about 3.3, so none.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec2 vKind;
uniform sampler2D uAtlas;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (vKind.x > 1.5) {
        color *= texture(uTexture, vUv);
    } else if (vKind.x > 0.5) {
        color.a *= texture(uAtlas, vUv).r;
    }
    float radius = vKind.y;
    if (radius > 0.0) {
        // Signed distance to the rounded rectangle, in pixels; one pixel of soft edge.
        vec2 q = abs(vShape.xy) - vShape.zw + radius;
        float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        color.a *= clamp(0.5 - outside, 0.0, 1.0);
    }
    fragColor = color;
}
)";

}  // namespace

GlQuadBatch::~GlQuadBatch() {
    // GL ignores the name 0 in these calls, so a batch whose Init failed or never ran has nothing
    // to delete here.
    glDeleteTextures(1, &texture_);
    glDeleteTextures(1, &whitePixel_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

bool GlQuadBatch::Init(const FontAtlas& font, std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) {
        return false;
    }
    transform_ = program_.Uniform("uTransform");
    // glUniform1i writes to the program in use, and the program keeps the value, so the sampler
    // units are set once here and not in Flush.
    program_.Use();
    glUniform1i(program_.Uniform("uAtlas"), 0);
    glUniform1i(program_.Uniform("uTexture"), 1);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (font.loaded()) {
        UploadLevels(GL_R8, GL_RED, font.width(), font.height(), font.pixels(), font.levels());
    } else {
        // A single zero texel stands in for the atlas: it multiplies a glyph's alpha to 0, while
        // solid and textured quads do not sample it.
        const std::uint8_t blank = 0;
        UploadLevels(GL_R8, GL_RED, 1, 1, std::span<const std::uint8_t>(&blank, 1), {});
    }

    // Unit 1 always holds a texture of the images' format, so that every call of a batch
    // samples the same kinds of texture: llvmpipe compiles one variant of the shader for
    // them all instead of a second for the quads before the first image.
    glGenTextures(1, &whitePixel_);
    glBindTexture(GL_TEXTURE_2D, whitePixel_);
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    UploadLevels(GL_RGBA8, GL_RGBA, 1, 1, white, {});

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    // Each glVertexAttribPointer call below stores the buffer bound at that moment in the vertex
    // array, so this bind has to come first.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, shape)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, kind)));
    glBindVertexArray(0);
    return true;
}

void GlQuadBatch::AddSolid(const QuadCorners& corners, const glm::vec4& color) {
    AddQuad(corners, glm::vec2(0.0f), glm::vec2(0.0f), color, kSolid);
}

void GlQuadBatch::AddGlyph(const QuadCorners& corners, const glm::vec2& uvMin,
                           const glm::vec2& uvMax, const glm::vec4& color) {
    AddQuad(corners, uvMin, uvMax, color, kGlyph);
}

void GlQuadBatch::AddQuad(const QuadCorners& corners, const glm::vec2& uvMin,
                          const glm::vec2& uvMax, const glm::vec4& color, Mode mode) {
    // A radius of 0 makes the shader skip the rounding, so the shape can stay zero.
    const glm::vec4 shape(0.0f);
    const glm::vec2 kind(static_cast<float>(mode), 0.0f);
    const Vertex bottomLeft{corners[0], uvMin, color, shape, kind};
    const Vertex bottomRight{corners[1], {uvMax.x, uvMin.y}, color, shape, kind};
    const Vertex topRight{corners[2], uvMax, color, shape, kind};
    const Vertex topLeft{corners[3], {uvMin.x, uvMax.y}, color, shape, kind};
    // With x to the right and y up these triangles run counterclockwise, against the GL_CW fronts
    // that GlRenderer sets; it turns culling off before it draws text and the interface.
    vertices_.insert(vertices_.end(),
                     {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

void GlQuadBatch::AddRect(const UiRect& rect) {
    // Solid quads never start a run, because the shader does not sample the image for them: image
    // A, a solid and A again share one run. The run keeps only the texture's name, so the texture
    // must live until Flush.
    if (rect.texture != 0 && (runs_.empty() || runs_.back().texture != rect.texture)) {
        runs_.push_back({rect.texture, vertices_.size()});
    }
    const glm::vec2 centre = rect.shape.center();
    const glm::vec2 half = rect.shape.size() * 0.5f;
    // The radius is held to half the shorter side, so that opposite corners cannot overlap: a 100
    // by 20 shape asking for 30 gets 10. A negative radius ends as 0 below.
    const float radius = std::min(rect.cornerRadius, std::min(half.x, half.y));
    const glm::vec2 kind(static_cast<float>(rect.texture != 0 ? kTextured : kSolid),
                         std::max(radius, 0.0f));
    // Positions are measured from the centre of the whole shape, not of the drawn part, so a
    // clipped part keeps a straight cut and rounds only at the shape's own corners.
    const auto corner = [&](float x, float y, float u, float v) {
        return Vertex{glm::vec3(x, y, 0.0f), glm::vec2(u, v), rect.color,
                      glm::vec4(x - centre.x, y - centre.y, half.x, half.y), kind};
    };
    const Vertex bottomLeft = corner(rect.min.x, rect.min.y, rect.uvMin.x, rect.uvMin.y);
    const Vertex bottomRight = corner(rect.max.x, rect.min.y, rect.uvMax.x, rect.uvMin.y);
    const Vertex topRight = corner(rect.max.x, rect.max.y, rect.uvMax.x, rect.uvMax.y);
    const Vertex topLeft = corner(rect.min.x, rect.max.y, rect.uvMin.x, rect.uvMax.y);
    vertices_.insert(vertices_.end(),
                     {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

void GlQuadBatch::Flush(const glm::mat4& transform) {
    if (vertices_.empty()) {
        runs_.clear();
        return;
    }
    program_.Use();
    glUniformMatrix4fv(transform_, 1, GL_FALSE, glm::value_ptr(transform));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_);
    // The array buffer binding is not part of the vertex array's state, so glBufferData needs it
    // bound again.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // Quads before the first textured one, then one call per texture run.
    std::size_t first = 0;
    GLuint texture = whitePixel_;
    // Each pass draws what lies before the next run, and the extra last pass draws the tail. A
    // solid, an image A and an image B give runs at 6 and 12, so vertices 0 to 6 are drawn with
    // the white pixel, 6 to 12 with A and 12 to 18 with B. When the first quad is textured, the
    // first range is empty and skipped.
    for (std::size_t run = 0; run <= runs_.size(); ++run) {
        const std::size_t end = run < runs_.size() ? runs_[run].first : vertices_.size();
        if (end > first) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, texture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first),
                         static_cast<GLsizei>(end - first));
        }
        if (run < runs_.size()) {
            first = end;
            texture = runs_[run].texture;
        }
    }
    // Unit 0 is made active again, so that later texture binds do not land on unit 1. Blending
    // stays on for the caller.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    // Clearing keeps the vectors' capacity, so the next batch can reuse the memory.
    vertices_.clear();
    runs_.clear();
}

}  // namespace engine::gl
