/*
 * Keeps the menu's coin counter current while enabled and leads from the menu to the Home screen.
 */
#include "game/screens/MainMenu.h"

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "game/core/SceneID.h"
#include "game/core/SceneMaster.h"
#include "game/screens/CoinLabel.h"

void MainMenu::OnEnable() {
    coin_label::Subscribe(OnEvent(this, &MainMenu::OnCoinChange));
    OnCoinChange(GameEvent::OnCoinChange, nullptr, {});
}

void MainMenu::OnDisable() {
    coin_label::Unsubscribe(OnEvent(this, &MainMenu::OnCoinChange));
}

void MainMenu::OnCoinChange(GameEvent, engine::Component*, const std::any&) {
    coin_label::Show(globalGemText);
}

void MainMenu::Play() {
    engine::Preferences::SetInt("Play", 1);
    engine::World& world = engine::World::Require();
    // Null means that no gameplay scene is loaded.
    if (world.GetSceneByBuildIndex(static_cast<int>(SceneID::Gameplay)) == nullptr) {
        // The menu replaced every scene, so Home alone would have no run to start.
        world.LoadScene("Gameplay", engine::LoadSceneMode::Single);
        return;
    }
    SceneMaster::Instance()->CloseScene(SceneID::MainMenu);
    // With gameplay still loaded beneath, Home's first tap finds a Gameplay instance and starts
    // its run.
    SceneMaster::Instance()->OpenScene(SceneID::Home);
}
