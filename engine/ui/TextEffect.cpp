/*
 * Tells an outline from a plain shadow by its dynamic type. Distance (2, 2) gives an outline eight
 * offsets from (-2, -2) to (2, 2), without (0, 0).
 */
#include "engine/ui/TextEffect.h"

namespace engine {

std::vector<glm::vec2> EffectOffsets(const Shadow& effect) {
    const glm::vec2 d = effect.effectDistance;
    if (dynamic_cast<const Outline*>(&effect) == nullptr) {
        return {d};
    }
    return {{-d.x, -d.y}, {0.0f, -d.y}, {d.x, -d.y}, {-d.x, 0.0f},
            {d.x, 0.0f},  {-d.x, d.y},  {0.0f, d.y}, {d.x, d.y}};
}

}  // namespace engine
