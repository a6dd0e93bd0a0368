#include "engine/render/gl/GlRenderer.h"

#include <cmath>

#include <epoxy/gl.h>
#include <glm/common.hpp>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/SoftwareRasteriser.h"

namespace engine {
namespace {

// How many triangles the mesh pass hands a software rasteriser at a time. Its threads then
// fill the first part of the crowd while the rest is still shaded and binned here: with
// llvmpipe on two cores the 100-baby frame took about a fifth less, where much smaller parts
// cost more in flushes than they won.
constexpr long kSoftwareHandOffTriangles = 12000;

// The sky's colour at the horizon: the fog's where there is fog, else a paler background.
glm::vec3 HorizonColor(const Camera& camera, const gl::SceneLighting& lighting) {
    if (lighting.fog) {
        return lighting.fogColor;
    }
    return glm::mix(glm::vec3(camera.backgroundColor), glm::vec3(1.0f), 0.45f);
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    return Create(gl::FontAtlas::LoadDefault(), error);
}

std::unique_ptr<GlRenderer> GlRenderer::Create(gl::FontAtlas font, std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    renderer->font_ = std::move(font);
    renderer->meshes_.Init();
    if (!renderer->quads_.Init(renderer->font_, error)) {
        return nullptr;
    }
    if (gl::DrawsInSoftware()) {
        renderer->meshes_.HandOffEvery(kSoftwareHandOffTriangles);
    }
    // Fronts are the sides whose triangles run clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    return renderer;
}

void GlRenderer::Render(World& world) {
    const glm::vec2 screen = Screen::size();
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    cache_.DropExpired();
    meshes_.Collect(world, cache_);
    texts_.Collect(world);
    const gl::SceneLighting lighting = gl::ReadSceneLighting(world);
    for (const Camera* camera : Camera::allCameras()) {
        DrawCamera(*camera, lighting);
    }

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    sprites_.DropExpired();
    ui_.Draw(world, font_, quads_, sprites_, screen);
    toasts_.Draw(world, font_, quads_, screen);
}

void GlRenderer::WaitForFrame() {
    glFinish();
}

void GlRenderer::DrawCamera(const Camera& camera, const gl::SceneLighting& lighting) {
    const glm::vec4 rect = camera.pixelRect();
    const auto x = static_cast<GLint>(std::lround(rect.x));
    const auto y = static_cast<GLint>(std::lround(rect.y));
    const auto width = static_cast<GLsizei>(std::lround(rect.z));
    const auto height = static_cast<GLsizei>(std::lround(rect.w));
    if (width <= 0 || height <= 0) {
        return;
    }
    glViewport(x, y, width, height);
    glScissor(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const glm::vec4& background = camera.backgroundColor;
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(background.r, background.g, background.b, background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    meshes_.Prepare(camera);
    meshes_.DrawOpaque(camera, lighting);
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        sky_.Draw(camera, HorizonColor(camera, lighting));
    }
    meshes_.DrawTransparent(camera, lighting);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    texts_.Draw(camera, font_, quads_);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
