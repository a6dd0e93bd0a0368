#include "game/loop/LoseState.h"

#include <string>

#include "game/core/Analytics.h"
#include "game/core/Haptic.h"
#include "game/core/Profile.h"
#include "game/core/SceneID.h"
#include "game/core/SceneMaster.h"
#include "game/core/SoundManager.h"

void LoseState::Enter(engine::Object* data) {
    GameStateBase::Enter(data);
    Analytics::Instance()->LogEvent("lose_" + std::to_string(Profile::Instance()->Level()));
    // The babies of the live controller's chain, which need not be the owner entered with.
    if (GameplayControl* live = GameplayControl::Instance(); live != nullptr) {
        live->ChainFall();
    }
    SceneMaster::Instance()->OpenScene(SceneID::Result);
    SoundManager::Instance()->PlaySFX(std::string(LOSE_SOUND), 1.0f);
    Haptic::Failure();
}
