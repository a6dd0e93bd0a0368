#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include "HiddenWindowSuite.h"
#include "LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Toasts.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::gl_renderer_test {
namespace {

constexpr int kSize = 128;
constexpr int kCubeLayer = 8;
// Colour channels read back are 8-bit and rasterised; this much difference is noise.
constexpr float kTolerance = 0.04f;

const glm::vec4 kSky{0.35f, 0.65f, 0.95f, 1.0f};
const glm::vec4 kFog{0.95f, 0.75f, 0.85f, 1.0f};
const glm::vec4 kRoad{0.55f, 0.55f, 0.58f, 1.0f};
const glm::vec4 kCube{0.9f, 0.2f, 0.15f, 1.0f};
const glm::vec4 kGlass{0.1f, 0.2f, 0.9f, 0.5f};
const glm::vec4 kBadge{1.0f, 0.85f, 0.1f, 1.0f};
const glm::vec3 kAmbient{0.3f};
// The light falls forward and down, 50 degrees below the horizon.
const glm::vec3 kLightDirection{0.0f, -0.766044f, 0.642788f};

void ExpectColor(const glm::vec4& actual, const glm::vec3& expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.r, expected.r, kTolerance);
    EXPECT_NEAR(actual.g, expected.g, kTolerance);
    EXPECT_NEAR(actual.b, expected.b, kTolerance);
}

// What lambert shading with the test's light gives a surface facing `normal`.
glm::vec3 Lit(const glm::vec4& color, const glm::vec3& normal) {
    return glm::vec3(color) * (kAmbient + std::max(glm::dot(normal, -kLightDirection), 0.0f));
}

GameObject* AddShape(const char* name, PrimitiveType type, const glm::vec4& color) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<MeshFilter>()->sharedMesh = PrimitiveMesh(type);
    auto material = std::make_shared<Material>(name, color);
    if (color.a < 1.0f) {
        material->renderingMode = RenderingMode::Transparent;
    }
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return object;
}

// A hidden window shared by the tests, and a world with a known scene: a camera 3 units up
// looking down a long grey road into pink fog under a blue sky, a red cube on the road, a
// half-transparent blue pane in the sky and a yellow badge in the top-right corner.
class GlRendererTest : public HiddenWindowSuite<kSize, kSize> {
protected:
    void SetUp() override {
        HiddenWindowSuite::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            BuildScene();
        }
    }

    void BuildScene() {
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->transform()->SetPosition({0.0f, 3.0f, -10.0f});
        camera->transform()->SetRotation(Euler(10.0f, 0.0f, 0.0f));
        camera->backgroundColor = kSky;

        auto* light = GameObject::Create("Light")->AddComponent<DirectionalLight>();
        light->transform()->SetRotation(Euler(50.0f, 0.0f, 0.0f));
        RenderSettings::SetAmbientLight(glm::vec4(kAmbient, 1.0f));
        RenderSettings::SetFog(true);
        RenderSettings::SetFogColor(kFog);
        RenderSettings::SetFogStartDistance(25.0f);
        RenderSettings::SetFogEndDistance(80.0f);

        GameObject* road = AddShape("Road", PrimitiveType::Plane, kRoad);
        road->transform()->SetPosition({0.0f, 0.0f, 140.0f});
        road->transform()->SetLocalScale({0.6f, 1.0f, 30.0f});

        cube = AddShape("Cube", PrimitiveType::Cube, kCube);
        cube->SetLayer(kCubeLayer);
        cube->transform()->SetPosition({-1.0f, 0.5f, 0.0f});

        // A plane stood up to face the camera.
        glass = AddShape("Glass", PrimitiveType::Plane, kGlass);
        glass->transform()->SetPosition({2.5f, 5.0f, 10.0f});
        glass->transform()->SetRotation(Euler(-90.0f, 0.0f, 0.0f));
        glass->transform()->SetLocalScale(glm::vec3(0.2f));

        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>()->referenceResolution = {kSize, kSize};
        GameObject* badge = GameObject::Create("Badge", canvas->transform());
        auto* rect = badge->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {1.0f, 1.0f};
        rect->sizeDelta = {20.0f, 20.0f};
        badge->AddComponent<Image>()->color = kBadge;
    }

    // Steps one frame and reads what it drew.
    gl::PixelImage Frame() {
        world.Step();
        return gl::ReadFramebuffer(kSize, kSize);
    }

    // The pixel where a world point lands.
    static glm::vec4 PixelAt(const gl::PixelImage& image, const Camera& view,
                             const glm::vec3& point) {
        const glm::vec3 screen = view.WorldToScreenPoint(point);
        return image.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    Camera* camera = nullptr;
    GameObject* cube = nullptr;
    GameObject* glass = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(GlRendererTest, DrawsRoadFogSkyCubeGlassAndUi) {
    const gl::PixelImage image = Frame();

    ExpectColor(image.At(64, 3), Lit(kRoad, {0.0f, 1.0f, 0.0f}), "near road, lit from above");
    // Just below the horizon the road is more than the fog's end away.
    ExpectColor(image.At(64, 80), glm::vec3(kFog), "far road");
    ExpectColor(image.At(40, kSize - 2), glm::vec3(kSky), "sky overhead");
    ExpectColor(PixelAt(image, *camera, {-1.0f, 0.5f, -0.5f}), Lit(kCube, {0.0f, 0.0f, -1.0f}),
                "cube front");
    ExpectColor(image.At(kSize - 5, kSize - 5), glm::vec3(kBadge), "badge");

    // The pane lets half of the sky beside it through.
    const glm::vec3 screen = camera->WorldToScreenPoint({2.5f, 5.0f, 10.0f});
    const auto x = static_cast<int>(screen.x);
    const auto y = static_cast<int>(screen.y);
    const glm::vec3 behind(image.At(x - 12, y));
    ExpectColor(image.At(x, y), (Lit(kGlass, {0.0f, 0.0f, -1.0f}) + behind) * 0.5f, "glass");
}

// Without fog the far road shows its own colour; a fog that ends where it starts hides all
// beyond it, and nothing nearer.
TEST_F(GlRendererTest, FogOffOrEndingAtItsStartShadesTheRoadAsItSays) {
    struct Case {
        const char* what;
        bool fog;
        float start;
        float end;
        glm::vec3 far;
    };
    const glm::vec3 lit = Lit(kRoad, {0.0f, 1.0f, 0.0f});
    for (const Case& c : {Case{"no fog", false, 25.0f, 80.0f, lit},
                          Case{"a fog wall", true, 25.0f, 25.0f, glm::vec3(kFog)}}) {
        SCOPED_TRACE(c.what);
        RenderSettings::SetFog(c.fog);
        RenderSettings::SetFogStartDistance(c.start);
        RenderSettings::SetFogEndDistance(c.end);
        const gl::PixelImage image = Frame();
        ExpectColor(image.At(64, 3), lit, "near road");
        ExpectColor(image.At(64, 80), c.far, "far road");
    }
}

TEST_F(GlRendererTest, CullingMaskLeavesOutTheLayersItExcludes) {
    camera->cullingMask = ~(1 << kCubeLayer);
    const gl::PixelImage image = Frame();
    const glm::vec4 where = PixelAt(image, *camera, {-1.0f, 0.5f, -0.5f});
    EXPECT_LT(where.r, 0.7f) << "the cube was drawn";
    EXPECT_NEAR(where.r, where.g, kTolerance) << "the grey road should show instead";
}

// A second camera drawn later into the right half clears it to its colour; the first
// camera's picture stays on the left.
TEST_F(GlRendererTest, CamerasDrawInDepthOrderIntoTheirRects) {
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Camera>();
    overlay->depth = 1.0f;
    overlay->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    overlay->clearFlags = CameraClearFlags::SolidColor;
    overlay->backgroundColor = {0.1f, 0.8f, 0.2f, 1.0f};
    overlay->cullingMask = 0;
    camera->depth = 0.0f;

    const gl::PixelImage image = Frame();
    ExpectColor(image.At(100, 10), {0.1f, 0.8f, 0.2f}, "right half");
    ExpectColor(image.At(20, kSize - 2), glm::vec3(kSky), "left half");
}

// The mesh pass's counts are the frame's: a second camera that sees the same meshes draws
// them again and doubles them, where a count of the last camera alone would stay the same.
TEST_F(GlRendererTest, CountsTheMeshCallsOfEveryCameraInTheFrame) {
    auto& renderer = dynamic_cast<GlRenderer&>(*InstalledRenderer(world));
    Frame();
    const int oneCameraCalls = renderer.lastDrawCalls();
    const long oneCameraTriangles = renderer.lastTriangles();
    ASSERT_GT(oneCameraCalls, 0);

    auto* second = GameObject::Create("Second")->AddComponent<Camera>();
    second->transform()->SetPosition(camera->transform()->position());
    second->transform()->SetRotation(camera->transform()->rotation());
    second->depth = 1.0f;
    Frame();
    EXPECT_EQ(renderer.lastDrawCalls(), 2 * oneCameraCalls);
    EXPECT_EQ(renderer.lastTriangles(), 2 * oneCameraTriangles);
}

// A mesh wholly out of view costs no triangles; one across the view's edge still shows.
TEST_F(GlRendererTest, LeavesOutMeshesWhollyOutOfViewButDrawsThoseAcrossItsEdge) {
    auto& renderer = dynamic_cast<GlRenderer&>(*InstalledRenderer(world));
    Frame();
    const long inView = renderer.lastTriangles();

    GameObject* other = AddShape("Other", PrimitiveType::Cube, kCube);
    other->transform()->SetPosition({0.0f, 3.0f, -14.0f});
    Frame();
    EXPECT_EQ(renderer.lastTriangles(), inView) << "behind the camera";

    // Centred on the left edge of the view, ten units ahead.
    const float middle = static_cast<float>(kSize) * 0.5f;
    other->transform()->SetPosition(camera->ScreenToWorldPoint({0.0f, middle, 10.0f}));
    const gl::PixelImage image = Frame();
    EXPECT_GT(renderer.lastTriangles(), inView);
    ExpectColor(image.At(1, static_cast<int>(middle)), Lit(kCube, {0.0f, 0.0f, -1.0f}),
                "the cube's front at the edge");
}

// A material's fill amount shows its colour from the bottom of the mesh up to the progress
// and a dark silhouette above.
TEST_F(GlRendererTest, FillAmountFillsTheMeshFromTheBottomUp) {
    Material& material = *cube->GetComponent<MeshRenderer>()->sharedMaterials[0];
    const glm::vec3 low{-1.0f, 0.2f, -0.5f};
    const glm::vec3 high{-1.0f, 0.8f, -0.5f};
    struct Case {
        float progress;
        bool lowColoured;
        bool highColoured;
    };
    for (const Case c : {Case{0.0f, false, false}, Case{0.5f, true, false}, Case{1.0f, true, true},
                         Case{1.4f, true, true}}) {
        SCOPED_TRACE(c.progress);
        material.SetFloat("_FillAmount", 1.0f - 1.6f * std::min(c.progress, 1.0f));
        const gl::PixelImage image = Frame();
        EXPECT_EQ(PixelAt(image, *camera, low).r > 0.5f, c.lowColoured);
        EXPECT_EQ(PixelAt(image, *camera, high).r > 0.5f, c.highColoured);
        EXPECT_LT(PixelAt(image, *camera, high).g, 0.2f) << "a silhouette, not the road";
    }
}

TEST_F(GlRendererTest, RedrawsAMeshAfterItChanges) {
    auto* filter = cube->GetComponent<MeshFilter>();
    const glm::vec3 front{-1.0f, 0.5f, -0.5f};
    EXPECT_GT(PixelAt(Frame(), *camera, front).r, 0.7f);

    // Moving the mesh's vertices up out of the way must show on the next frame.
    auto vertices = filter->mesh()->vertices();
    for (glm::vec3& vertex : vertices) {
        vertex.y += 3.0f;
    }
    ASSERT_TRUE(filter->mesh()->SetVertices(std::move(vertices)));
    const glm::vec4 after = PixelAt(Frame(), *camera, front);
    EXPECT_NEAR(after.r, after.g, kTolerance) << "the cube was drawn where it was";
}

TEST_F(GlRendererTest, PlayingBurstDrawsParticlesInItsColourUntilItEnds) {
    GameObject* effect = GameObject::Create("Burst");
    effect->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    auto* burst = effect->AddComponent<ParticleBurst>();
    burst->startColor = {0.0f, 1.0f, 0.0f, 1.0f};
    burst->count = 40;
    burst->duration = 1.0f;
    // It started when it was added; nothing shows once it is stopped.
    burst->Stop();
    const auto greenPixels = [](const gl::PixelImage& image) {
        int count = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const glm::vec4 pixel = image.At(x, y);
                count += pixel.g > pixel.r + 0.2f && pixel.g > pixel.b + 0.1f ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_EQ(greenPixels(Frame()), 0);
    burst->Play();
    for (int frame = 0; frame < 10; ++frame) {
        world.Step();
    }
    EXPECT_GT(greenPixels(Frame()), 10);
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
    }
    EXPECT_EQ(greenPixels(Frame()), 0);
}

TEST_F(GlRendererTest, TheToastOnScreenIsDrawnOverEverythingInItsBand) {
    // Pixels that became near black (the band) and pixels that became light grey to white
    // (the text) compared with a frame without the toast.
    const auto changes = [](const gl::PixelImage& before, const gl::PixelImage& after) {
        int band = 0;
        int text = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const glm::vec4 was = before.At(x, y);
                const glm::vec4 now = after.At(x, y);
                if (glm::distance(was, now) < 0.1f) {
                    continue;
                }
                const float low = std::min({now.r, now.g, now.b});
                const float high = std::max({now.r, now.g, now.b});
                band += high < 0.15f ? 1 : 0;
                text += low > 0.5f && high - low < 0.1f ? 1 : 0;
            }
        }
        return std::pair(band, text);
    };
    const gl::PixelImage plain = Frame();
    Toasts::Of(world).Show("Saved game set aside", 5.0f);
    const auto [band, text] = changes(plain, Frame());
    EXPECT_GT(band, 200);
    EXPECT_GT(text, 10);
    Toasts::Of(world).Clear();
    EXPECT_EQ(changes(plain, Frame()), std::pair(0, 0));
}

// Counts the pixels in columns [xBegin, xEnd) and rows [0, yEnd) that are clearly magenta
// (the colour the text tests draw in).
int MagentaPixels(const gl::PixelImage& image, int xBegin, int xEnd, int yEnd) {
    int count = 0;
    for (int y = 0; y < yEnd; ++y) {
        for (int x = xBegin; x < xEnd; ++x) {
            const glm::vec4 pixel = image.At(x, y);
            count += pixel.r > 0.8f && pixel.b > 0.8f && pixel.g < 0.3f ? 1 : 0;
        }
    }
    return count;
}

TEST_F(GlRendererTest, UiTextIsDrawnInItsRectangle) {
    GameObject* label = GameObject::Create("Label", canvas->transform());
    auto* rect = label->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};
    rect->sizeDelta = {60.0f, 30.0f};
    auto* text = label->AddComponent<Text>();
    text->text = "WW";
    text->fontSize = 24;
    text->color = {1.0f, 0.0f, 1.0f, 1.0f};

    const gl::PixelImage image = Frame();
    const int inside = MagentaPixels(image, 0, 60, 30);
    EXPECT_GT(inside, 50);
    EXPECT_EQ(MagentaPixels(image, 0, kSize, kSize), inside) << "text outside its rectangle";
}

TEST_F(GlRendererTest, TextMeshShowsInTheWorldUnlessItsRendererIsOff) {
    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->SetPosition({0.0f, 5.0f, 5.0f});
    auto* text = sign->AddComponent<TextMesh>();
    text->text = "L";
    text->color = {1.0f, 0.0f, 1.0f, 1.0f};
    text->characterSize = 0.5f;
    text->anchor = TextAnchor::MiddleCenter;
    auto* renderer = sign->AddComponent<MeshRenderer>();

    // Seen from behind along its forward, like the camera sees it, the text is not mirrored:
    // an "L" has most of its ink in the left half of its box (the upright stroke).
    const gl::PixelImage image = Frame();
    int low = kSize;
    int high = -1;
    for (int x = 0; x < kSize; ++x) {
        if (MagentaPixels(image, x, x + 1, kSize) > 0) {
            low = std::min(low, x);
            high = std::max(high, x);
        }
    }
    ASSERT_GT(high - low, 4) << "no text drawn";
    const int middle = (low + high + 1) / 2;
    EXPECT_GT(MagentaPixels(image, low, middle, kSize),
              2 * MagentaPixels(image, middle, high + 1, kSize));

    renderer->SetEnabled(false);
    EXPECT_EQ(MagentaPixels(Frame(), 0, kSize, kSize), 0);
}

TEST_F(GlRendererTest, MissingFontWarnsOnceAndDrawsTheRest) {
    const char* previous = std::getenv("BRAMO_FONT");
    const std::string saved = previous != nullptr ? previous : "";
    setenv("BRAMO_FONT", "/nonexistent/font.ttf", 1);
    LogCapture log;
    std::string error;
    auto renderer = GlRenderer::Create(error);
    if (previous != nullptr) {
        setenv("BRAMO_FONT", saved.c_str(), 1);
    } else {
        unsetenv("BRAMO_FONT");
    }
    ASSERT_NE(renderer, nullptr) << error;
    EXPECT_EQ(log.Warnings().size(), 1u);
    InstallRenderer(world, std::move(renderer));

    GameObject* label = GameObject::Create("Label", canvas->transform());
    label->AddComponent<RectTransform>();
    label->AddComponent<Text>()->text = "no font";
    ExpectColor(Frame().At(kSize - 5, kSize - 5), glm::vec3(kBadge), "badge");
}

}  // namespace
}  // namespace engine::gl_renderer_test
