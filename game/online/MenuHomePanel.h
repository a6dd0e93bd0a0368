#pragma once

#include "game/online/ProgressHomePanel.h"

// The menu's home panel (FirebaseRewardSystem) as the cloud progress sees it, or null while
// no home panel is live.
[[nodiscard]] ProgressHomePanel* MenuHomePanel();
