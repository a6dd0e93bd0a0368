#include "engine/render/gl/MaterialFill.h"

#include <algorithm>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine::gl {

glm::vec4 MaterialFill(const Material& material, const Bounds& meshBounds) {
    if (!material.HasFloat(kFillAmountProperty)) {
        return glm::vec4(0.0f);
    }
    const float amount = material.GetFloat(kFillAmountProperty);
    // Not a number shows no colour, as an empty bar would.
    const float filled = amount == amount ? std::clamp((1.0f - amount) / 1.6f, 0.0f, 1.0f) : 0.0f;
    return {1.0f, filled, meshBounds.min().y, meshBounds.max().y};
}

}  // namespace engine::gl
