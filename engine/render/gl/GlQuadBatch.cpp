#include "engine/render/gl/GlQuadBatch.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/FontAtlas.h"

namespace engine::gl {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float coverage = vUv.x < 0.0 ? 1.0 : texture(uAtlas, vUv).r;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace

GlQuadBatch::~GlQuadBatch() {
    glDeleteTextures(1, &texture_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

bool GlQuadBatch::Init(const FontAtlas& font, std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) {
        return false;
    }
    transform_ = program_.Uniform("uTransform");

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::uint8_t blank = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.loaded() ? font.width() : 1,
                 font.loaded() ? font.height() : 1, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.loaded() ? font.pixels().data() : &blank);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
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
    glBindVertexArray(0);
    return true;
}

void GlQuadBatch::AddSolid(const QuadCorners& corners, const glm::vec4& color) {
    AddGlyph(corners, glm::vec2(-1.0f), glm::vec2(-1.0f), color);
}

void GlQuadBatch::AddGlyph(const QuadCorners& corners, const glm::vec2& uvMin,
                           const glm::vec2& uvMax, const glm::vec4& color) {
    const Vertex bottomLeft{corners[0], uvMin, color};
    const Vertex bottomRight{corners[1], {uvMax.x, uvMin.y}, color};
    const Vertex topRight{corners[2], uvMax, color};
    const Vertex topLeft{corners[3], {uvMin.x, uvMax.y}, color};
    vertices_.insert(vertices_.end(),
                     {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

void GlQuadBatch::Flush(const glm::mat4& transform) {
    if (vertices_.empty()) {
        return;
    }
    program_.Use();
    glUniformMatrix4fv(transform_, 1, GL_FALSE, glm::value_ptr(transform));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

}  // namespace engine::gl
