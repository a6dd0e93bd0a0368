/*
 * Merges two reasons for holding the run, the open panel and a window in the background, into one
 * hold on game time and sound. The handlers record their reason in open_ or inBackground_ and then
 * call Follow, which acts only when the combined state changes.
 */
#include "game/screens/PauseMenu.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Sound.h"
#include "game/core/UserSettings.h"
#include "game/loop/Gameplay.h"
#include "game/screens/MainMenuReturn.h"

namespace {

bool RunGoesOn() {
    const Gameplay* game = Gameplay::Instance();
    return game != nullptr && game->IsPlaying();
}

}  // namespace

void PauseMenu::Start() {
    if (panel) {
        panel->SetActive(false);
    }
    ShowSound();
}

void PauseMenu::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) {
        return;
    }
    if (open_) {
        Resume();
    } else {
        Pause();
    }
}

void PauseMenu::Pause() {
    if (open_ || !RunGoesOn()) {
        return;
    }
    open_ = true;
    if (panel) {
        panel->SetActive(true);
    }
    ShowSound();
    Follow();
}

void PauseMenu::Resume() {
    if (!open_) {
        return;
    }
    open_ = false;
    if (panel) {
        panel->SetActive(false);
    }
    Follow();
}

void PauseMenu::ToggleSound() {
    if (UserSettings* settings = UserSettings::Instance(); settings != nullptr) {
        settings->SetSoundOn(!settings->soundOn);
    }
    ShowSound();
}

void PauseMenu::LeaveToMenu() {
    open_ = false;
    inBackground_ = false;
    // Releases the hold before the scene changes; the time scale is global, so the menu would
    // otherwise start with time stopped.
    Follow();
    ReturnToMainMenu();
}

void PauseMenu::OnApplicationPause(bool paused) {
    inBackground_ = paused;
    Follow();
}

void PauseMenu::OnDestroy() {
    open_ = false;
    inBackground_ = false;
    // Gives time and sound back if the object is destroyed during a hold, since nothing else would
    // restore the saved scale.
    Follow();
}

void PauseMenu::Follow() {
    const bool hold = open_ || inBackground_;
    // Keeps a second reason from saving the already stopped scale. If the panel opens at scale 1
    // and the window then loses focus, the saved value stays 1 instead of becoming 0.
    if (hold == holding_) {
        return;
    }
    holding_ = hold;
    if (hold) {
        heldTimeScale_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0f);
    } else {
        engine::Time::SetTimeScale(heldTimeScale_);
    }
    engine::Sound::SetPaused(hold);
}

void PauseMenu::ShowSound() {
    const UserSettings* settings = UserSettings::Instance();
    if (soundCaption && settings != nullptr) {
        soundCaption->text = settings->soundOn ? "SOUND: ON" : "SOUND: OFF";
    }
}
