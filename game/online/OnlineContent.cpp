#include "game/online/OnlineContent.h"

#include "engine/core/ComponentType.h"
#include "game/online/ClaimAds.h"
#include "game/online/FirebaseRewardSystem.h"
#include "game/online/premiumScript.h"

void RegisterOnlineContent() {
    engine::RegisterComponent<FirebaseRewardSystem>();
    engine::RegisterComponent<premiumScript>();
    engine::RegisterComponent<ClaimAds>();
    FirebaseRewardSystem::RegisterActions();
    ClaimAds::RegisterActions();
}
