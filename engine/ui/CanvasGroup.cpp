/*
 * Combines the settings of the canvas groups on an object and its ancestors, skipping disabled
 * groups.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

float EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const CanvasGroup* group : object.GetComponentsInParent<CanvasGroup>(true)) {
        if (group->enabled()) {
            // Enabled groups of 0.5 and 0.4 give 0.2; with none, the result stays 1.
            alpha *= group->alpha;
        }
    }
    return alpha;
}

bool GroupsBlockRaycasts(const GameObject& object) {
    for (const CanvasGroup* group : object.GetComponentsInParent<CanvasGroup>(true)) {
        if (group->enabled() && !group->blocksRaycasts) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
