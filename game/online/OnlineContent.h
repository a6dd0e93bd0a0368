#pragma once

// Makes the online components and their actions known to scenes: the home panel, the premium
// pass, the ad reward, the cloud progress, the version check and the level reward. Run once per
// process before a scene loads.
void RegisterOnlineContent();
