#pragma once

namespace engine {
class World;
}

// Makes the rewarded ads known to the engine: the component types and click action of the
// ad buttons, and the screens' scenes with each rewarded offer going through its ad button.
// Run once per process after the screens' content, before a scene loads.
void RegisterAdContent();

// Gives `world` the local ad service with the ad settings of the settings folder ("ads.json";
// defaults without one), the card that shows its ads, and the ad manager that starts the
// service.
void InstallLocalAds(engine::World& world);
