#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// Lays out the run's overlay for the screen's shape. A portrait screen scales the canvas by its
// width and shows the level number over the progress bar. A landscape window scales it by its
// height as the same screen held upright would, so the number and the bar are as large as on
// a phone of the same shorter side, and puts the number beside the bar in one row: the strip
// along the top stays as low a share of the height as upright, clear of the screens whose
// panels fill the height.
class HudLayout : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> levelNumber;
    engine::Ref<engine::RectTransform> progressBar;
    // Anchored positions (canvas units from the top centre) of each shape.
    glm::vec2 portraitLevelNumber{0.0f};
    glm::vec2 portraitProgressBar{0.0f};
    glm::vec2 landscapeLevelNumber{0.0f};
    glm::vec2 landscapeProgressBar{0.0f};

    template <class V>
    void Fields(V& v) {
        v("levelNumber", levelNumber);
        v("progressBar", progressBar);
        v("portraitLevelNumber", portraitLevelNumber);
        v("portraitProgressBar", portraitProgressBar);
        v("landscapeLevelNumber", landscapeLevelNumber);
        v("landscapeProgressBar", landscapeProgressBar);
    }

protected:
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};
