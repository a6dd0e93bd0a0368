/*
 * Renders one crowded scene twice, without and with the renderer's occlusion test, and compares
 * the results. SetUp builds the crowd from AddShape calls in the fixture's world; Frame switches
 * the test, steps the world and returns the pixels with the triangle count. The picture must stay
 * the same while the count drops, so the two frames have to come from an unchanged scene.
 */
#include <memory>
#include <utility>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include "HiddenWindowSuite.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Screenshot.h"

namespace engine::occlusion_render_test {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 240;

void AddShape(PrimitiveType type, RoundDetail detail, const glm::vec4& color,
              const glm::vec3& position, const glm::vec3& scale) {
    GameObject* object = GameObject::Create("Part");
    object->transform()->SetPosition(position);
    object->transform()->SetLocalScale(scale);
    object->AddComponent<MeshFilter>()->sharedMesh = PrimitiveMesh(type, detail);
    auto material = std::make_shared<Material>("Part", color);
    // Only a colour with alpha below one switches the material to blending; in this scene that is
    // the shadow at 0.35, while bodies, heads and legs keep the material's default mode.
    if (color.a < 1.0f) {
        material->renderingMode = RenderingMode::Transparent;
    }
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
}

// A crowd seen from behind and above, as the run's camera sees the chain: rows of figures (a
// body, a head, legs, a flat shadow blended under them), each row hiding much of the next.
class OcclusionRenderTest : public HiddenWindowSuite<kWidth, kHeight> {
protected:
    void SetUp() override {
        HiddenWindowSuite::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so without
        // this check the scene would be built with no renderer installed.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->transform()->SetPosition({0.0f, 6.0f, -8.0f});
        camera->transform()->SetRotation(Euler(28.0f, 0.0f, 0.0f));
        camera->backgroundColor = {0.4f, 0.7f, 1.0f, 1.0f};
        GameObject::Create("Sun")->AddComponent<DirectionalLight>()->transform()->SetRotation(
            Euler(50.0f, -30.0f, 0.0f));
        RenderSettings::SetFog(false);
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 6; ++column) {
                // Columns run from -1.75 to 1.75 in steps of 0.7 and rows go back from 0 to 6.3 in
                // steps of 0.9. Odd rows shift by 0.25, so figures do not stand exactly behind one
                // another.
                const glm::vec3 at{
                    static_cast<float>(column) * 0.7f - 1.75f + (row % 2 == 0 ? 0.0f : 0.25f), 0.0f,
                    static_cast<float>(row) * 0.9f};
                const float shade = 0.3f + 0.08f * static_cast<float>(row);
                // A sphere squashed to a height of 0.01 makes the flat shadow. Each figure is five
                // shapes, so the 48 figures come to 240.
                AddShape(PrimitiveType::Sphere, RoundDetail::Tiny, {0.1f, 0.05f, 0.0f, 0.35f},
                         at + glm::vec3(0.0f, 0.02f, 0.0f), {0.8f, 0.01f, 0.8f});
                AddShape(PrimitiveType::Sphere, RoundDetail::Coarse, {shade, 0.5f, 1.0f, 1.0f},
                         at + glm::vec3(0.0f, 0.6f, 0.0f), {0.75f, 0.8f, 0.7f});
                AddShape(PrimitiveType::Sphere, RoundDetail::Coarse, {1.0f, 0.8f, shade, 1.0f},
                         at + glm::vec3(0.0f, 1.3f, 0.0f), glm::vec3(0.7f));
                for (const float side : {-0.18f, 0.18f}) {
                    AddShape(PrimitiveType::Capsule, RoundDetail::Tiny, {1.0f, 0.8f, 0.66f, 1.0f},
                             at + glm::vec3(side, 0.17f, 0.0f), {0.2f, 0.17f, 0.2f});
                }
            }
        }
    }

    // The switch must be set before Step, which draws the frame; the triangle count and the pixels
    // are then read from that same frame. The cast to a reference throws if the installed renderer
    // is of another type.
    gl::PixelImage Frame(bool occlusionTest, long& triangles) {
        auto& renderer = dynamic_cast<GlRenderer&>(*InstalledRenderer(world));
        renderer.SetOcclusionTest(occlusionTest);
        world.Step();
        triangles = renderer.lastTriangles();
        return gl::ReadFramebuffer(kWidth, kHeight);
    }
};

TEST_F(OcclusionRenderTest, LeavesOutWhatTheFrontRowsHideWithoutChangingAPixel) {
    long allTriangles = 0;
    long shownTriangles = 0;
    const gl::PixelImage all = Frame(false, allTriangles);
    const gl::PixelImage shown = Frame(true, shownTriangles);
    // At least a tenth of the triangles must go: with 1000 in the full frame, 900 is still too
    // many and 899 passes.
    EXPECT_LT(shownTriangles, allTriangles * 9 / 10) << "the back rows' hidden parts drawn";
    ASSERT_EQ(shown.rgba.size(), all.rgba.size());
    int changed = 0;
    // Steps over four bytes per pixel and compares red, green and blue, leaving alpha out. The
    // break counts a pixel once however many of its channels differ.
    for (std::size_t i = 0; i < all.rgba.size(); i += 4) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            if (all.rgba[i + channel] != shown.rgba[i + channel]) {
                ++changed;
                break;
            }
        }
    }
    EXPECT_EQ(changed, 0) << "pixels that differ";
}

}  // namespace
}  // namespace engine::occlusion_render_test
