/*
 * Paints a vertical colour gradient behind the scene by drawing one oversized triangle and working
 * out a view direction for each pixel. The first Draw builds the program, looks up its uniforms
 * and makes the empty vertex array; later calls reuse them, and after a failed build Draw returns
 * early. It relies on the depth buffer already holding the opaque objects.
 */
#include "engine/render/gl/GlSky.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/render/Camera.h"

namespace engine::gl {
namespace {

// One triangle that covers the viewport at the far end of the depth range, so that it only
// shades the pixels nothing else covers; each pixel finds the direction it looks in.
constexpr const char* kVertexShader = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 near = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    // Just inside the far plane, so that clipping keeps it.
    gl_Position = vec4(corner, 0.99999, 1.0);
}
)";

// At or below the horizon the colour is purely `uHorizon`; a height of 0.175 gives an even mix,
// and from 0.35, about 20 degrees up, it is purely `uZenith`.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    float height = normalize(vDirection).y;
    fragColor = vec4(mix(uHorizon, uZenith, smoothstep(0.0, 0.35, height)), 1.0);
}
)";

}  // namespace

GlSky::~GlSky() {
    if (vertexArray_ != 0) {
        glDeleteVertexArrays(1, &vertexArray_);
    }
}

void GlSky::Draw(const Camera& camera, const glm::vec3& horizon) {
    const GlProgram* program = program_.Get(
        "The sky is not drawn: its program does not build",
        [] {
            return GlProgramSources{kVertexShader, kFragmentShader};
        },
        [this](const GlProgram& built) {
            // This runs inside Get, right after the build succeeds, so the locations and the
            // vertex array are ready before their first use below.
            inverseViewProjection_ = built.Uniform("uInverseViewProjection");
            zenith_ = built.Uniform("uZenith");
            horizon_ = built.Uniform("uHorizon");
            glGenVertexArrays(1, &vertexArray_);
        });
    if (program == nullptr) {
        return;
    }
    // The inverse takes clip space back to world space; subtracting the near point from the far
    // one in the shader cancels the camera's position and leaves a direction.
    const glm::mat4 inverse = glm::inverse(camera.ProjectionMatrix() * camera.ViewMatrix());
    const glm::vec3 zenith(camera.backgroundColor);
    program->Use();
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(zenith_, 1, glm::value_ptr(zenith));
    glUniform3fv(horizon_, 1, glm::value_ptr(horizon));
    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written, so transparent meshes drawn afterwards are not measured
    // against the sky.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vertexArray_);
    // Vertex ids 0, 1 and 2 become the corners (-1, -1), (3, -1) and (-1, 3), a triangle that
    // contains the whole clip square.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // The depth mask also governs glClear, so leaving it off would stop a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
