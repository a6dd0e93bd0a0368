#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// Makes a counter pop when its number changes: the object's scale jumps up and settles back
// over a short time. It watches the text of a TextMesh or a UI Text on the same object.
class CounterPop : public engine::Behaviour {
public:
    // How much bigger the counter gets at the peak of a pop, and how long a pop lasts.
    float popScale = 1.45f;
    float popTime = 0.3f;

    template <class V>
    void Fields(V& v) {
        v("popScale", popScale);
        v("popTime", popTime);
    }

    // Scale factor `elapsed` seconds into a pop: popScale at once, easing back to 1.
    [[nodiscard]] float ScaleAt(float elapsed) const noexcept;

protected:
    void LateUpdate() override;

private:
    [[nodiscard]] const std::string* ShownText() const;

    std::string last_;
    bool seen_ = false;
    // Seconds since the last change; negative while no pop runs.
    float elapsed_ = -1.0f;
};
