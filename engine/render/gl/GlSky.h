#pragma once

#include <string>

#include <epoxy/gl.h>
#include <glm/vec3.hpp>

#include "engine/render/gl/GlProgram.h"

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

    // Needs a current context; false with the reason when the shaders do not build.
    bool Init(std::string& error);
    // Fills the pixels of the current viewport that nothing has drawn depth into (depth
    // testing less-or-equal against a cleared buffer); leaves depth untouched. Drawn after
    // the opaque objects, it shades only the sky that shows.
    void Draw(const Camera& camera, const glm::vec3& horizon);

private:
    GlProgram program_;
    GLint inverseViewProjection_ = -1;
    GLint zenith_ = -1;
    GLint horizon_ = -1;
    // Core profiles draw only with a vertex array bound; this one has no attributes.
    GLuint vertexArray_ = 0;
};

}  // namespace engine::gl
