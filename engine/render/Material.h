#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <glm/vec4.hpp>

namespace engine {

// How a material's alpha is used.
enum class RenderingMode {
    // Alpha is ignored.
    Opaque,
    // Blended by alpha, drawn after the opaque objects.
    Transparent,
};

// What a surface looks like: a colour with alpha and named float properties read by its
// shader ("_FillAmount"). A shared asset (held by std::shared_ptr) that renderers point at;
// copying one makes an independent material.
class Material {
public:
    Material() = default;
    explicit Material(std::string materialName, const glm::vec4& baseColor = glm::vec4(1.0f))
        : name(std::move(materialName)), color(baseColor) {}

    std::string name;
    glm::vec4 color{1.0f};
    RenderingMode renderingMode = RenderingMode::Opaque;

    [[nodiscard]] bool transparent() const noexcept {
        return renderingMode == RenderingMode::Transparent;
    }

    // The property's value; 0 when it was never set.
    [[nodiscard]] float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    [[nodiscard]] bool HasFloat(std::string_view property) const;
    // Every set property, by name.
    [[nodiscard]] const std::map<std::string, float, std::less<>>& floats() const noexcept {
        return floats_;
    }

private:
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
