/*
 * Registers component types and the gameplay scene with the engine. Elements, track and chain have
 * registration functions of their own, called from here; the remaining types are registered one by
 * one. A new component type that templates name has to be added here or in one of those functions.
 */
#include "game/loop/GameContent.h"

#include "engine/core/ComponentType.h"
#include "engine/resources/Resources.h"
#include "game/chain/ChainContent.h"
#include "game/core/SkinModel.h"
#include "game/elements/ElementComponents.h"
#include "game/look/ScreenFraming.h"
#include "game/loop/CameraController.h"
#include "game/loop/CounterPop.h"
#include "game/loop/FinishStage.h"
#include "game/loop/Gameplay.h"
#include "game/loop/GameplayScene.h"
#include "game/loop/HudLayout.h"
#include "game/loop/ProgressFill.h"
#include "game/loop/ThemeSky.h"
#include "game/track/TrackComponents.h"

void RegisterGameContent() {
    engine::RegisterComponent<SkinModel>();
    RegisterElementComponents();
    RegisterTrackComponents();
    RegisterChainContent();
    engine::RegisterComponent<Gameplay>();
    engine::RegisterComponent<CameraController>();
    engine::RegisterComponent<ScreenFraming>();
    engine::RegisterComponent<HudLayout>();
    engine::RegisterComponent<FinishStage>();
    engine::RegisterComponent<ThemeSky>();
    engine::RegisterComponent<ProgressFill>();
    engine::RegisterComponent<CounterPop>();
    // Passes the builder function itself, not a finished scene, under the path that scene loads
    // use.
    engine::Resources::Register("Scenes/Gameplay", &BuildGameplayScene);
}
