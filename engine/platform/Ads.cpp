/*
 * Keeps the world's ad service and drives its Advance from a frame hook that the first install
 * adds.
 */
#include "engine/platform/Ads.h"

#include "engine/core/World.h"

namespace engine {
namespace {

struct AdsStatics {
    std::unique_ptr<AdService> service = std::make_unique<NoAdService>();
    int hook = -1;
};

}  // namespace

void Ads::InstallService(World& world, std::unique_ptr<AdService> service) {
    auto& statics = world.Statics<AdsStatics>();
    statics.service = service ? std::move(service) : std::make_unique<NoAdService>();
    // One hook serves later services too, since it reads statics.service on each run; a second
    // would advance time twice a frame.
    if (statics.hook < 0) {
        statics.hook = world.AddFrameHook(FramePhase::Input, [&world, &statics] {
            statics.service->Advance(world.clock().unscaledDeltaTime);
        });
    }
}

AdService& Ads::Service() {
    return *World::Require().Statics<AdsStatics>().service;
}

}  // namespace engine
