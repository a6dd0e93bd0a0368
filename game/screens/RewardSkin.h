#pragma once

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvent.h"
#include "game/core/PlayerSkin.h"
#include "game/core/Scene.h"

// The screen a full skin bar leads to: it shows the skin in progress, which the player takes
// or passes up; either way the bar starts again for the next skin and the next run begins.
class RewardSkin : public Scene {
public:
    // The coin total.
    engine::Ref<engine::Text> globalGemText;
    // Where the skin's model is shown.
    engine::Ref<engine::GameObject> skinWraper;
    // The skin offered, chosen when the screen is enabled.
    PlayerSkin skinInProgress = PlayerSkin::Default;

    // The bus listener: shows the profile's coins.
    void OnCoinChange(GameEvent Event_Type, engine::Component* Sender, const std::any& Param);
    // Takes the skin (owned and worn at once), starts the next skin's progress and leaves.
    void OnClaimClick();
    // Starts the next skin's progress without taking this one, and leaves.
    void OnSkipClick();
    // Uploads the progress and starts the next run.
    void Close();

    template <class V>
    void Fields(V& v) {
        v("globalGemText", globalGemText);
        v("skinWraper", skinWraper);
        v("skinInProgress", skinInProgress);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};
