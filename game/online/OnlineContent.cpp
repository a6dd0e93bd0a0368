/*
 * Registers the online component types with the engine, then lets three of them register their
 * actions, as UpdateScript does for its update button. A new online component that scenes refer to
 * needs its line here.
 */
#include "game/online/OnlineContent.h"

#include "engine/core/ComponentType.h"
#include "game/online/ClaimAds.h"
#include "game/online/FirebaseRewardSystem.h"
#include "game/online/GameProgress.h"
#include "game/online/LevelRewardManager.h"
#include "game/online/UpdateScript.h"
#include "game/online/premiumScript.h"

void RegisterOnlineContent() {
    engine::RegisterComponent<FirebaseRewardSystem>();
    engine::RegisterComponent<premiumScript>();
    engine::RegisterComponent<ClaimAds>();
    engine::RegisterComponent<GameProgress>();
    engine::RegisterComponent<UpdateScript>();
    engine::RegisterComponent<LevelRewardManager>();
    FirebaseRewardSystem::RegisterActions();
    ClaimAds::RegisterActions();
    UpdateScript::RegisterActions();
}
