#include "game/online/OnlineContent.h"

#include "engine/core/ComponentType.h"
#include "game/online/GameProgress.h"
#include "game/online/LevelRewardManager.h"
#include "game/online/UpdateScript.h"

void RegisterOnlineContent() {
    engine::RegisterComponent<GameProgress>();
    engine::RegisterComponent<UpdateScript>();
    engine::RegisterComponent<LevelRewardManager>();
    UpdateScript::RegisterActions();
}
