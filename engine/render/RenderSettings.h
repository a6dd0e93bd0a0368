#pragma once

#include <glm/vec4.hpp>

namespace engine {

// The scene-wide look of one world: linear distance fog and the ambient light.
struct RenderSettingsState {
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Distances from the camera where fog starts and where it hides everything.
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

    template <class V>
    void Fields(V& v) {
        v("fog", fog);
        v("fogColor", fogColor);
        v("fogStartDistance", fogStartDistance);
        v("fogEndDistance", fogEndDistance);
        v("ambientLight", ambientLight);
    }
};

// The current world's render settings, for game code that sets them and renderers that read
// them each frame.
class RenderSettings {
public:
    [[nodiscard]] static bool fog();
    static void SetFog(bool enabled);
    [[nodiscard]] static glm::vec4 fogColor();
    static void SetFogColor(const glm::vec4& color);
    [[nodiscard]] static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    [[nodiscard]] static float fogEndDistance();
    static void SetFogEndDistance(float distance);
    [[nodiscard]] static glm::vec4 ambientLight();
    static void SetAmbientLight(const glm::vec4& color);

    // All of them at once, to save or restore.
    [[nodiscard]] static RenderSettingsState& state();

    // How much of a surface's own colour is left at `distance` from the camera: 1 up to the
    // fog start, 0 from the fog end on, linear between; 1 everywhere with fog off.
    [[nodiscard]] static float FogFactor(float distance);
};

}  // namespace engine
