#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlMeshPass.h"
#include "engine/render/gl/GlQuadBatch.h"
#include "engine/render/gl/GlSky.h"
#include "engine/render/gl/GlSpriteTextures.h"
#include "engine/render/gl/TextMeshPass.h"
#include "engine/render/gl/ToastPass.h"
#include "engine/render/gl/UiPass.h"

namespace engine {

class Camera;

// Draws a world with OpenGL 3.3 core into the default framebuffer, at the size Screen
// reports: every live camera in depth order into its part of the screen (cleared as it says,
// objects on its culling mask's layers), then the user interface over everything.
class GlRenderer final : public Renderer {
public:
    // Made while a GL context is current, which must stay current for its whole life. Null
    // with the reason when the context cannot run the shaders. Without a usable font it logs
    // a warning and draws no text.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    // The same with `font` already baked (FontAtlas::LoadDefault), an unloaded one drawing no
    // text.
    static std::unique_ptr<GlRenderer> Create(gl::FontAtlas font, std::string& error);

    void Render(World& world) override;
    // Blocks until the GPU has finished everything drawn so far: for timing whole frames.
    static void WaitForFrame();

    // Whether meshes that nearer opaque ones surely hide are left out before they are drawn
    // (the default); the frame is the same either way.
    void SetOcclusionTest(bool on) noexcept { meshes_.SetOcclusionTest(on); }

    // Instanced calls the mesh pass made in the last frame, for every camera.
    [[nodiscard]] int lastDrawCalls() const noexcept { return meshes_.drawCalls(); }
    // Triangles of those calls.
    [[nodiscard]] long lastTriangles() const noexcept { return meshes_.triangles(); }

private:
    GlRenderer() = default;

    void DrawCamera(const Camera& camera, const gl::SceneLighting& lighting);

    gl::FontAtlas font_;
    gl::GlMeshCache cache_;
    gl::GlMeshPass meshes_;
    gl::GlSky sky_;
    gl::GlQuadBatch quads_;
    gl::GlSpriteTextures sprites_;
    gl::TextMeshPass texts_;
    gl::UiPass ui_;
    gl::ToastPass toasts_;
};

}  // namespace engine
