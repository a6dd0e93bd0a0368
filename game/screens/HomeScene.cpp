/*
 * Runs the Home overlay from enabling to leaving. While enabled it listens for coin changes and
 * keeps the counter current; each frame it looks for a tap or a steering key, which closes Home
 * and starts the run, or for Escape, which loads the main menu. The clicked flag makes the start
 * happen once.
 */
#include "game/screens/HomeScene.h"

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/Profile.h"
#include "game/core/SceneID.h"
#include "game/core/SceneMaster.h"
#include "game/loop/Gameplay.h"
#include "game/online/premiumScript.h"
#include "game/screens/CoinLabel.h"

namespace {

bool SteeringKeyDown() {
    using engine::Input;
    using engine::Key;
    return Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::Right) ||
           Input::GetKeyDown(Key::A) || Input::GetKeyDown(Key::D);
}

}  // namespace

void HomeScene::OnEnable() {
    coin_label::Subscribe(OnEvent(this, &HomeScene::OnCoinChange));
    // Called directly so that the counter is filled on enabling, without waiting for an event.
    OnCoinChange(GameEvent::OnCoinChange, nullptr, {});
    if (levelText) {
        levelText->text = "LEVEL " + std::to_string(Profile::Instance()->Level());
    }
}

void HomeScene::OnDisable() {
    // Builds the same object and method pair as OnEnable did, since the bus removes a listener by
    // matching it.
    coin_label::Unsubscribe(OnEvent(this, &HomeScene::OnCoinChange));
}

void HomeScene::OnCoinChange(GameEvent, engine::Component*, const std::any&) {
    coin_label::Show(globalGemText);
}

void HomeScene::Update() {
    if (!menu) {
        // This return also skips the Escape check below, so a started run can't be left from here.
        if (clicked) {
            return;
        }
        if (TapOutsideUI() || SteeringKeyDown()) {
            clicked = true;
            SceneMaster::Instance()->CloseScene(SceneID::Home);
            if (Gameplay* game = Gameplay::Instance(); game != nullptr) {
                game->Play();
            }
        }
    }
    if (engine::Input::GetKeyDown(engine::Key::Escape)) {
        Close();
    }
}

bool HomeScene::TapOutsideUI() const {
    using engine::Input;
    // A touch takes precedence over the mouse, and only the first touch decides.
    if (Input::touchCount() > 0) {
        return !Input::IsTouchOverUI(Input::GetTouch(0).fingerId);
    }
    if (Input::GetMouseButton(0)) {
        return !Input::IsPointerOverUI();
    }
    return false;
}

void HomeScene::Close() {
    engine::World::Require().LoadScene("MainMenu", engine::LoadSceneMode::Single);
    // The cloud progress service sends the upload first and loads after it has landed.
    Profile::Upload();
    Profile::Reload();
    // The menu starts with a fresh pass check.
    if (premiumScript* premium = premiumScript::instance()) {
        engine::Destroy(premium->gameObject());
    }
}

void HomeScene::OnNoAds() {
    Profile::Instance()->SetNoAds(true);
}
