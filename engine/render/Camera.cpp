/*
 * Keeps a per-world list of enabled cameras and converts between screen pixels, world points and
 * GL matrices. OnEnable and OnDisable maintain the list that main and allCameras read. The
 * conversions share pixelRect for the viewport and one clamped field of view for the height of the
 * picture, so screen points and the projection matrix follow the same limits.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Half of 180 degrees has no finite tangent, so the angle stops short of it; the lower limit keeps
// the tangent above zero, as WorldToScreenPoint divides by a multiple of it.
constexpr float kMinFieldOfView = 1e-3f;
constexpr float kMaxFieldOfView = 179.0f;

// The cameras of one world that are live, in the order they became live.
struct LiveCameras {
    std::vector<Ref<Camera>> cameras;
};

LiveCameras& Live() {
    return World::Require().Statics<LiveCameras>();
}

}  // namespace

Camera* Camera::main() {
    for (const Ref<Camera>& camera : Live().cameras) {
        if (camera && camera->gameObject()->CompareTag(kMainCameraTag)) {
            return camera.get();
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (const Ref<Camera>& camera : Live().cameras) {
        if (camera) {
            cameras.push_back(camera.get());
        }
    }
    // Stability keeps the list's order for equal depths: depths 1, 0, 0 come out as second, third,
    // first.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

void Camera::OnEnable() {
    Live().cameras.emplace_back(this);
}

void Camera::OnDisable() {
    // Entries whose reference tests false are dropped along with this camera.
    std::erase_if(Live().cameras,
                  [this](const Ref<Camera>& camera) { return !camera || camera.get() == this; });
}

bool Camera::IsLayerVisible(int layer) const noexcept {
    if (layer < 0 || layer > 31) {
        return false;
    }
    // Mask 5 (binary 101) shows layers 0 and 2 but not 1.
    return (static_cast<std::uint32_t>(cullingMask) >> layer & 1u) != 0;
}

glm::vec4 Camera::pixelRect() const {
    const float left = std::clamp(rect.x, 0.0f, 1.0f);
    const float bottom = std::clamp(rect.y, 0.0f, 1.0f);
    // Adds the width to the unclamped x, so the off-screen part is lost rather than shifted: x
    // -0.25 with width 0.5 gives left 0 and right 0.25. The lower limit of left turns a negative
    // width into an empty rectangle.
    const float right = std::clamp(rect.x + rect.z, left, 1.0f);
    const float top = std::clamp(rect.y + rect.w, bottom, 1.0f);
    const glm::vec2 screen = Screen::size();
    return {left * screen.x, bottom * screen.y, (right - left) * screen.x,
            (top - bottom) * screen.y};
}

float Camera::aspect() const {
    const glm::vec4 pixels = pixelRect();
    // The fallback of 1 keeps the result usable as a divisor in WorldToScreenPoint.
    return pixels.z > 0.0f && pixels.w > 0.0f ? pixels.z / pixels.w : 1.0f;
}

float Camera::TanHalfFieldOfView() const {
    const float degrees = std::clamp(fieldOfView, kMinFieldOfView, kMaxFieldOfView);
    return std::tan(glm::radians(degrees) * 0.5f);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec4 pixels = pixelRect();
    // -1..1 across the pixel rectangle; an empty rectangle maps everything to its centre.
    const float ndcX = pixels.z > 0.0f ? (screen.x - pixels.x) / pixels.z * 2.0f - 1.0f : 0.0f;
    const float ndcY = pixels.w > 0.0f ? (screen.y - pixels.y) / pixels.w * 2.0f - 1.0f : 0.0f;
    const float distance = screen.z;
    // At 60 degrees the tangent is about 0.577, so 10 units ahead the view reaches about 5.77
    // above its centre.
    const float halfHeight = distance * TanHalfFieldOfView();
    const glm::vec3 local(ndcX * halfHeight * aspect(), ndcY * halfHeight, distance);
    const Transform& placement = *transform();
    return placement.position() + placement.rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Transform& placement = *transform();
    // Undoes ScreenToWorldPoint in reverse order: first the position, then the rotation.
    const glm::vec3 local = glm::inverse(placement.rotation()) * (world - placement.position());
    const float halfHeight = local.z * TanHalfFieldOfView();
    const float ndcX = local.x / (halfHeight * aspect());
    const float ndcY = local.y / halfHeight;
    const glm::vec4 pixels = pixelRect();
    return {pixels.x + (ndcX + 1.0f) * 0.5f * pixels.z, pixels.y + (ndcY + 1.0f) * 0.5f * pixels.w,
            local.z};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    const glm::vec3 near = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // A second point on the same pixel, one unit deeper, gives the direction even with a near
    // plane of 0, where the first point is the camera's own position.
    const glm::vec3 far = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
    return {near, glm::normalize(far - near)};
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& placement = *transform();
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), placement.position()) *
                                    glm::mat4_cast(placement.rotation());
    // Our camera looks along +z; GL eye space looks along -z with the same x and y.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float degrees = std::clamp(fieldOfView, kMinFieldOfView, kMaxFieldOfView);
    return glm::perspectiveRH_NO(glm::radians(degrees), aspect(), nearClipPlane, farClipPlane);
}

}  // namespace engine
