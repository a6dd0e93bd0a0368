#include "game/loop/WinState.h"

#include <algorithm>
#include <string>

#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"
#include "game/core/Analytics.h"
#include "game/core/GameConstanst.h"
#include "game/core/Haptic.h"
#include "game/core/Profile.h"
#include "game/core/SceneID.h"
#include "game/core/SceneMaster.h"

namespace {

// Moves the fog a share `value` of the way from where it is now to the far distances.
void EaseFogToFar(float value) {
    using engine::RenderSettings;
    const float v = std::clamp(value, 0.0f, 1.0f);
    const float start = RenderSettings::fogStartDistance();
    const float end = RenderSettings::fogEndDistance();
    RenderSettings::SetFogStartDistance(start + v * (GameConstanst::FogStartDistanceFar - start));
    RenderSettings::SetFogEndDistance(end + v * (GameConstanst::FogEndDistanceFar - end));
}

}  // namespace

void WinState::Enter(engine::Object* data) {
    GameStateBase::Enter(data);
    Haptic::Success();
    Profile* profile = Profile::Instance();
    // The event names the level that was won, before it advances.
    Analytics::Instance()->LogEvent("win_" + std::to_string(profile->Level()));
    profile->SetLevel(profile->Level() + 1);
    engine::tween::VirtualFloat(0.0f, 1.0f, FOG_DURATION, &EaseFogToFar);
    SceneMaster::Instance()->OpenScene(SceneID::Result);
}
