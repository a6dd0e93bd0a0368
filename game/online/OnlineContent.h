#pragma once

// Makes the online components and their actions known to scenes: the home panel, the premium
// pass and the ad reward. Run once per process before a scene loads.
void RegisterOnlineContent();
