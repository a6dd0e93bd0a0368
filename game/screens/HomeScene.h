#pragma once

#include <any>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvent.h"
#include "game/core/Scene.h"

// The overlay over every freshly started level: shows the level and the coin total, starts
// the run on the first touch of the game area or steering key, and leaves for the main menu
// on Escape. Once it has started the run it ignores all input until its scene goes.
class HomeScene : public Scene {
public:
    // "LEVEL " and the saved level, written when the screen is enabled.
    engine::Ref<engine::Text> levelText;
    // The coin total.
    engine::Ref<engine::Text> globalGemText;
    // Menu mode: the screen never starts the run and only handles Escape.
    bool menu = false;
    // Set once this screen has started the run.
    bool clicked = false;

    // The bus listener: shows the profile's coins.
    void OnCoinChange(GameEvent Event_Type, engine::Component* Sender, const std::any& Param);
    // The player touches, or holds the primary button on, the game area rather than the UI.
    [[nodiscard]] bool TapOutsideUI() const;
    // Leaves for the main menu as the only scene, uploading and reloading the progress.
    void Close();
    // Switches ads off in the profile.
    void OnNoAds();

    template <class V>
    void Fields(V& v) {
        v("levelText", levelText);
        v("globalGemText", globalGemText);
        v("menu", menu);
        v("clicked", clicked);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
