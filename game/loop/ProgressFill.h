#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// The filled part of the level's progress bar: a bar anchored at the bar's left end whose width
// follows the marker, so that the bar fills as the level goes on.
class ProgressFill : public engine::Behaviour {
public:
    // The marker the controller moves along the bar.
    engine::Ref<engine::RectTransform> marker;

    template <class V>
    void Fields(V& v) {
        v("marker", marker);
    }

protected:
    void LateUpdate() override;
};
