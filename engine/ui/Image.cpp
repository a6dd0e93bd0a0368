#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) noexcept {
    // Not a number counts as empty.
    fillAmount_ = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

}  // namespace engine
