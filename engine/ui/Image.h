#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A user interface picture: a sprite tinted by the colour, or a plain colour without one.
class Image : public Graphic {
public:
    // Name of the sprite drawn; empty draws the colour alone.
    std::string sprite;

    // How much of the image is drawn, from 0 (nothing) to 1 (all): bars and timers.
    [[nodiscard]] float fillAmount() const noexcept { return fillAmount_; }
    // Values outside 0..1 are taken as the nearer end.
    void SetFillAmount(float amount) noexcept;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("sprite", sprite);
        v("fillAmount", fillAmount_);
    }
    // Keeps a fill amount read from content within 0..1.
    void FieldsChanged() noexcept { SetFillAmount(fillAmount_); }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
