#pragma once

#include <any>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvent.h"

// A coin label with an action that makes every coin and level display refresh.
class ProfileUI : public engine::Behaviour {
public:
    // The coin total.
    engine::Ref<engine::Text> coinText;
    // Kept with the scene; nothing writes it.
    engine::Ref<engine::Text> levelText;

    // Posts OnCoinChange, then OnLevelChange, so every registered display refreshes.
    void OnShow();
    // The bus listener: shows the profile's coins.
    void OnCoinChange(GameEvent Event_Type, engine::Component* Sender, const std::any& Param);

    template <class V>
    void Fields(V& v) {
        v("coinText", coinText);
        v("levelText", levelText);
    }

protected:
    // Registers the listener; the label waits for the next change.
    void OnEnable() override;
    // Drops the whole OnCoinChange event, every other screen's listeners with it.
    void OnDisable() override;
};
