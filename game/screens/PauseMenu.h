#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Holds the run still while the player is away: when the window loses the focus or is
// minimised (until it comes back), and while the pause panel is open. Escape during the run
// opens the panel, whose actions go on with the run, switch the sound on or off and leave for
// the main menu the way the home screen does. While the run is held, game time stands still
// and the sound effects wait where they are.
class PauseMenu : public engine::Behaviour {
public:
    // The panel shown while the player has paused.
    engine::Ref<engine::GameObject> panel;
    // The caption of the sound switch, "SOUND: ON" or "SOUND: OFF".
    engine::Ref<engine::Text> soundCaption;

    // The panel is open.
    [[nodiscard]] bool isOpen() const noexcept { return open_; }
    // Game time and sound are held now, by the panel or by the window.
    [[nodiscard]] bool isHolding() const noexcept { return holding_; }

    // Opens the panel during the run; nothing at other times.
    void Pause();
    // Closes the panel and goes on with the run.
    void Resume();
    // Switches the sound effects off or on, for good (kept in the preferences).
    void ToggleSound();
    // Leaves for the main menu as the only scene, uploading the progress.
    void LeaveToMenu();

    template <class V>
    void Fields(V& v) {
        v("panel", panel);
        v("soundCaption", soundCaption);
    }

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // Holds or releases game time and sound to match the panel and the window.
    void Follow();
    void ShowSound();

    bool open_ = false;
    bool inBackground_ = false;
    bool holding_ = false;
    // The time scale from before the hold, given back when it ends.
    float heldTimeScale_ = 1.0f;
};
