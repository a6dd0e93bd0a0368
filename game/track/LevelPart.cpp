#include "game/track/LevelPart.h"

#include "engine/core/GameObject.h"
#include "game/track/EnvironmentPart.h"

void LevelPart::SetActiveEnvironment(bool _active) {
    for (EnvironmentPart* decoration : GetComponentsInChildren<EnvironmentPart>(true)) {
        decoration->gameObject()->SetActive(_active);
    }
}
