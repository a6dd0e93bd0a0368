#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/RenderSettings.h"

namespace engine {

// A scene's fog and ambient light, kept with its content: when the scene's object wakes, these
// become the world's render settings.
class SceneRenderSettings : public Behaviour {
public:
    RenderSettingsState settings;

    template <class V>
    void Fields(V& v) {
        v("settings", settings);
    }

protected:
    void Awake() override;
};

}  // namespace engine
