/*
 * Draws on one pair of shader sources to make a program for each mix of fog kind and fill, and
 * readies the one a draw needs. FogOf reduces the scene's lighting to a fog kind; Use picks the
 * variant from it, obtains its program and loads the camera and lighting uniforms. The caller must
 * call Use again whenever the fill, fog, camera or lighting changes, because the values are set
 * there and not per draw.
 */
#include "engine/render/gl/GlMeshPrograms.h"

#include <string>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine::gl {
namespace {

// The mesh program's two stages, after a version line and the defines of its variant: FILLS
// for the one that draws filling silhouettes, LINEAR_FOG or STEP_FOG for the scene's fog.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// The model matrix's top three rows: a placement has no projective part.
layout(location = 2) in vec4 aModelX;
layout(location = 3) in vec4 aModelY;
layout(location = 4) in vec4 aModelZ;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aFill;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec3 vNormal;
flat out vec4 vColor;
out float vEyeDistance;
#ifdef FILLS
// How far above its filled share of the height a point of a filling silhouette is, as a share
// of the height: the silhouette is dark where this is above 0.
out float vUnfilled;
#endif
void main() {
    vec4 position = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aModelX, position), dot(aModelY, position), dot(aModelZ, position));
    // The normal matrix of a rotation times a scale: divide by the squared column lengths.
    mat3 linear = transpose(mat3(aModelX.xyz, aModelY.xyz, aModelZ.xyz));
    vec3 inverseSquares = vec3(1.0 / max(dot(linear[0], linear[0]), 1e-12),
                               1.0 / max(dot(linear[1], linear[1]), 1e-12),
                               1.0 / max(dot(linear[2], linear[2]), 1e-12));
    vNormal = linear * (aNormal * inverseSquares);
    vColor = aColor;
#ifdef FILLS
    // aFill: x is 1 for a filling silhouette, y the filled share, z and w the mesh's lowest
    // and highest points.
    float height = aFill.w - aFill.z;
    vUnfilled = aFill.x > 0.5 && height > 0.0 ? (aPosition.y - aFill.z) / height - aFill.y : -1.0;
#endif
    // The view is a rotation and a move, so the distance to the eye is the same in the world.
    vEyeDistance = length(world - uEye);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Interpolation changes a normal's length, so it is normalised again here; a zero normal is kept
// at zero and gets ambient light alone. The light direction points the way the light travels,
// hence the minus sign. Linear fog from 10 to 50 leaves a point at distance 20 with (50 - 20) / 40
// = 0.75 of its own colour. Fog changes the colour and not the alpha, so a transparent surface
// stays as transparent in fog.
constexpr const char* kFragmentShader = R"(
in vec3 vNormal;
flat in vec4 vColor;
in float vEyeDistance;
#ifdef FILLS
in float vUnfilled;
#endif
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
// x: the fog's start distance, y: its end distance.
uniform vec2 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float normalLength = length(vNormal);
    vec3 normal = normalLength > 0.0 ? vNormal / normalLength : vec3(0.0);
    float diffuse = max(dot(normal, -uLightDirection), 0.0);
    vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse);
#ifdef FILLS
    // Above the filled share a filling mesh is a dark silhouette.
    if (vUnfilled > 0.0) {
        lit = mix(lit, vec3(0.07, 0.07, 0.1), 0.88);
    }
#endif
    float visible = 1.0;
#if defined(LINEAR_FOG)
    visible = clamp((uFog.y - vEyeDistance) / (uFog.y - uFog.x), 0.0, 1.0);
#elif defined(STEP_FOG)
    // A fog that ends where it starts hides everything beyond it.
    visible = step(vEyeDistance, uFog.x);
#endif
    fragColor = vec4(mix(uFogColor, lit, visible), vColor.a);
}
)";

// The source of one stage of the variant for `fog` and `fills`.
std::string Source(const char* stage, MeshFog fog, bool fills) {
    // GLSL wants the version line ahead of the defines, and the stage texts carry none of their
    // own.
    std::string source = "#version 330 core\n";
    if (fog == MeshFog::Linear) {
        source += "#define LINEAR_FOG\n";
    } else if (fog == MeshFog::Step) {
        source += "#define STEP_FOG\n";
    }
    // Both stages must be given the same `fills`: vUnfilled is declared under this define in each,
    // and a fragment stage reading it without a vertex stage writing it would not link.
    if (fills) {
        source += "#define FILLS\n";
    }
    source += stage;
    return source;
}

}  // namespace

MeshFog FogOf(const SceneLighting& lighting) noexcept {
    if (!lighting.fog) {
        return MeshFog::None;
    }
    // Linear is chosen only when the end lies beyond the start, which keeps the shader's division
    // by their difference away from zero. A fog with both at 30 becomes Step: fully visible up to
    // 30 and fog colour beyond.
    return lighting.fogEnd > lighting.fogStart ? MeshFog::Linear : MeshFog::Step;
}

bool GlMeshPrograms::Use(MeshFog fog, bool fills, const Camera& camera,
                         const SceneLighting& lighting) {
    // Each fog kind owns two neighbouring slots, the plain program first and the filling one after
    // it: a kind with value 1 uses slots 2 and 3.
    Variant& variant = variants_[static_cast<std::size_t>(fog) * 2 + (fills ? 1 : 0)];
    const GlProgram* program = variant.program.Get(
        "Meshes are not drawn: their program does not build",
        [fog, fills] {
            return GlProgramSources{Source(kVertexShader, fog, fills),
                                    Source(kFragmentShader, fog, fills)};
        },
        [&variant](const GlProgram& built) {
            // Locations belong to one linked program and may differ between variants, so each
            // variant stores its own.
            variant.viewProjection = built.Uniform("uViewProjection");
            variant.eye = built.Uniform("uEye");
            variant.lightDirection = built.Uniform("uLightDirection");
            variant.lightColor = built.Uniform("uLightColor");
            variant.ambient = built.Uniform("uAmbient");
            variant.fog = built.Uniform("uFog");
            variant.fogColor = built.Uniform("uFogColor");
        });
    // The caller skips its run on false, so no uniform is set without a program.
    if (program == nullptr) {
        return false;
    }
    // This must come before the glUniform calls, which write to the program in use.
    program->Use();
    // The vertices are in world space by the time this is applied, so the view acts first and the
    // projection second.
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    glUniformMatrix4fv(variant.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 eye = camera.transform()->position();
    glUniform3fv(variant.eye, 1, glm::value_ptr(eye));
    glUniform3fv(variant.lightDirection, 1, glm::value_ptr(lighting.lightDirection));
    glUniform3fv(variant.lightColor, 1, glm::value_ptr(lighting.lightColor));
    glUniform3fv(variant.ambient, 1, glm::value_ptr(lighting.ambient));
    // This is set without asking for the fog kind: GL ignores a value sent to location -1, which
    // it reports for a uniform that a variant does not use.
    glUniform2f(variant.fog, lighting.fogStart, lighting.fogEnd);
    glUniform3fv(variant.fogColor, 1, glm::value_ptr(lighting.fogColor));
    return true;
}

}  // namespace engine::gl
