#pragma once

#include <concepts>
#include <memory>

#include "engine/fields/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A user interface picture: a sprite tinted by the colour, or a plain colour without one,
// optionally with rounded corners.
class Image : public Graphic {
public:
    // The picture drawn, stretched over the rectangle; null draws the colour alone. Set by
    // code (loaded or generated), so it stays out of JSON; a clone shares its original's.
    std::shared_ptr<const Sprite> sprite;
    // Radius of the corners in canvas units; 0 keeps them square. At most half the shorter
    // side takes effect (a pill).
    float cornerRadius = 0.0f;

    // How much of the image is drawn, from 0 (nothing) to 1 (all), from the left: bars.
    [[nodiscard]] float fillAmount() const noexcept { return fillAmount_; }
    // Values outside 0..1 are taken as the nearer end.
    void SetFillAmount(float amount) noexcept;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        if constexpr (std::same_as<V, FieldAddressCollector> || std::same_as<V, FieldAssigner>) {
            v("sprite", sprite);
        }
        v("cornerRadius", cornerRadius);
        v("fillAmount", fillAmount_);
    }
    // Keeps a fill amount read from content within 0..1.
    void FieldsChanged() noexcept { SetFillAmount(fillAmount_); }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
