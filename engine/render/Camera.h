#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Ray.h"

namespace engine {

// What a camera draws first, before the objects.
enum class CameraClearFlags {
    // The sky; a renderer without one clears to the background colour.
    Skybox,
    SolidColor,
    // Only depth: the picture of cameras drawn earlier stays.
    Depth,
    Nothing,
};

// A perspective view of the world drawn into a part of the screen. It looks along its
// transform's forward (+z) with y up and x right.
//
// Screen points are pixels of the whole screen (Screen::width() by Screen::height()) with the
// origin at the bottom-left and y up; the z of a screen point is the distance in front of the
// camera, measured along its forward.
class Camera : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Vertical field of view in degrees; used within (0, 180).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Part of the screen drawn into, as fractions of it: x, y of the bottom-left corner, width,
    // height. The part outside the screen is cut off.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Cameras draw in increasing depth; a later one draws over an earlier one.
    float depth = 0.0f;
    // Bit n set: objects on layer n are drawn.
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    // Colour of the cleared screen (the sky colour).
    glm::vec4 backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};

    // The first live camera, in the order cameras became live, whose object is tagged
    // "MainCamera"; null when there is none.
    [[nodiscard]] static Camera* main();
    // Every live camera, in draw order: by depth, ties in the order they became live.
    [[nodiscard]] static std::vector<Camera*> allCameras();

    // Whether objects on `layer` are drawn; false for layers outside 0..31.
    [[nodiscard]] bool IsLayerVisible(int layer) const noexcept;

    // The part of the screen drawn into, in pixels: x, y, width, height.
    [[nodiscard]] glm::vec4 pixelRect() const;
    [[nodiscard]] float pixelWidth() const { return pixelRect().z; }
    [[nodiscard]] float pixelHeight() const { return pixelRect().w; }
    // Width over height of the pixel rectangle; 1 when it is empty.
    [[nodiscard]] float aspect() const;

    // The world point at screen pixel (x, y) and `screen.z` in front of the camera.
    [[nodiscard]] glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // Screen pixel of a world point, with z its distance in front of the camera. A point
    // behind the camera has a negative z and mirrored x and y, as a projection gives them; a
    // point level with the camera (z = 0) has no finite screen position.
    [[nodiscard]] glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The ray from the near plane through a screen pixel, away from the camera.
    [[nodiscard]] Ray ScreenPointToRay(const glm::vec3& screen) const;

    // World to eye space for a GL renderer: right-handed, looking down -z. The camera's
    // scale does not enter it.
    [[nodiscard]] glm::mat4 ViewMatrix() const;
    // Eye space to GL clip space (depth -1..1).
    [[nodiscard]] glm::mat4 ProjectionMatrix() const;

    template <class V>
    void Fields(V& v) {
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("rect", rect);
        v("depth", depth);
        v("cullingMask", cullingMask);
        v("clearFlags", clearFlags);
        v("backgroundColor", backgroundColor);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Tangent of half the vertical field of view.
    [[nodiscard]] float TanHalfFieldOfView() const;
};

}  // namespace engine
