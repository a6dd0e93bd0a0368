#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/track/EnvironmentTheme.h"

// A decoration beside the track that shows one of the themes: one object per theme.
class EnvironmentPart : public engine::Behaviour {
public:
    // One object per theme, in the themes' order.
    std::vector<engine::Ref<engine::GameObject>> themes;

    // Activates the object of `theme` and deactivates every other.
    void ActiveTheme(EnvironmentTheme theme);

    template <class V>
    void Fields(V& v) {
        v("themes", themes);
    }
};
