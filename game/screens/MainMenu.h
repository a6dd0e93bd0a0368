#pragma once

#include <any>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvent.h"
#include "game/core/Scene.h"

// The menu scene: the coin total and Play.
class MainMenu : public Scene {
public:
    // The coin total.
    engine::Ref<engine::Text> globalGemText;
    // Kept with the scene; nothing reads it.
    bool clicked = false;

    // The bus listener: shows the profile's coins.
    void OnCoinChange(GameEvent Event_Type, engine::Component* Sender, const std::any& Param);
    // Writes 1 under "Play" and goes to the Home screen: over the gameplay scene when one is
    // loaded, otherwise by loading the gameplay scene, whose start opens Home.
    void Play();

    template <class V>
    void Fields(V& v) {
        v("globalGemText", globalGemText);
        v("clicked", clicked);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};
