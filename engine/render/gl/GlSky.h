#pragma once

#include <epoxy/gl.h>
#include <glm/vec3.hpp>

#include "engine/render/gl/GlProgramOnce.h"

namespace engine {
class Camera;
}

namespace engine::gl {

// The sky a camera that clears to its skybox shows: its background colour overhead, fading to
// a lighter horizon colour towards the horizon and below it (the fog colour when there is
// fog, so that the far road melts into the sky).
class GlSky {
public:
    GlSky() = default;
    ~GlSky();
    GlSky(const GlSky&) = delete;
    GlSky& operator=(const GlSky&) = delete;

    // Fills the pixels of the current viewport that nothing has drawn depth into (depth
    // testing less-or-equal against a cleared buffer); leaves depth untouched. Drawn after
    // the opaque objects, it shades only the sky that shows. Its program is built on the
    // first draw, so that screens without a sky never pay for it; where that program does
    // not build, the sky is logged once and never drawn.
    void Draw(const Camera& camera, const glm::vec3& horizon);

private:
    GlProgramOnce program_;
    GLint inverseViewProjection_ = -1;
    GLint zenith_ = -1;
    GLint horizon_ = -1;
    // Core profiles draw only with a vertex array bound; this one has no attributes.
    GLuint vertexArray_ = 0;
};

}  // namespace engine::gl
