#pragma once

#include <array>
#include <cstddef>

#include "engine/render/gl/GlProgramOnce.h"
#include "engine/render/gl/SceneLighting.h"

namespace engine {
class Camera;
}  // namespace engine

namespace engine::gl {

// How the scene's fog hides distant meshes, as the mesh program's variants tell it apart.
enum class MeshFog { None, Linear, Step };

// The fog of `lighting`: linear from its start to its end, or, ending where it starts, a
// step that hides everything beyond.
[[nodiscard]] MeshFog FogOf(const SceneLighting& lighting) noexcept;

// The lit, fogged mesh shader in the variants a frame needs, each built on its first use: one
// per kind of fog, with or without the filling silhouette. A variant leaves out what its meshes
// never show, so a software rasteriser interpolates and shades less per pixel; the pixels it
// draws are the ones the full shader would.
class GlMeshPrograms {
public:
    // Makes the variant for `fog` and `fills` current and sets the camera's and the scene's
    // uniforms; false when it does not build (logged once a variant).
    bool Use(MeshFog fog, bool fills, const Camera& camera, const SceneLighting& lighting);

private:
    struct Variant {
        GlProgramOnce program;
        GLint viewProjection = -1;
        GLint eye = -1;
        GLint lightDirection = -1;
        GLint lightColor = -1;
        GLint ambient = -1;
        GLint fog = -1;
        GLint fogColor = -1;
    };

    static constexpr std::size_t kFogs = 3;

    std::array<Variant, kFogs * 2> variants_;
};

}  // namespace engine::gl
