/*
 * Polls the level controller's state in Update and acts on it: a press in Init calls Play, and
 * enough time in Win or Lose reloads the scene. Install hangs the component on an object that
 * outlives scene loads, so the controller is looked up anew each time and may be null. The only
 * thing remembered between updates is how long a result has been showing.
 */
#include "ScreenStandIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/SceneID.h"
#include "game/core/SceneMaster.h"
#include "game/loop/Gameplay.h"

namespace {

// What the Home screen takes as the player's go: a tap or click, or a steering key.
bool StartPressed() {
    using engine::Input;
    using engine::Key;
    if (Input::GetMouseButtonDown(0)) {
        return true;
    }
    for (int i = 0; i < Input::touchCount(); ++i) {
        if (Input::GetTouch(i).phase == engine::TouchPhase::Began) {
            return true;
        }
    }
    return Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::Right) ||
           Input::GetKeyDown(Key::A) || Input::GetKeyDown(Key::D);
}

}  // namespace

void ScreenStandIn::Install(engine::World& world) {
    engine::GameObject* holder = engine::GameObject::Create("ScreenStandIn");
    holder->AddComponent<ScreenStandIn>();
    world.DontDestroyOnLoad(*holder);
}

void ScreenStandIn::Update() {
    Gameplay* game = Gameplay::Instance();
    if (game == nullptr) {
        return;
    }
    const auto& state = game->stateMachine().CurrentStateKey();
    if (state == StateKey(GameState::Init) && StartPressed()) {
        game->Play();
    }
    if (state != StateKey(GameState::Win) && state != StateKey(GameState::Lose)) {
        // Leaving the result states clears the time, so each result gets its full pause.
        shownFor_ = 0.0f;
        return;
    }
    shownFor_ += engine::Time::unscaledDeltaTime();
    if (shownFor_ >= kResultPause) {
        // Cleared before the reload, so it is not requested again on the next update if the result
        // state still holds then.
        shownFor_ = 0.0f;
        SceneMaster::Instance()->ReloadScene(SceneID::Gameplay);
    }
}
