#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/screens/RatePopup.h"

// Decides when the rate prompt shows: once in the game's life, on the result of the first won
// level numbered kFirstLevel or later, which the profile then remembers (RateShowed).
class RatePrompt : public engine::Behaviour {
public:
    // The first won level that may ask for a rating.
    static constexpr int kFirstLevel = 5;

    // The prompt's panel, hidden until it is due.
    engine::Ref<engine::GameObject> panel;
    // The hearts, left to right; each is a button whose first child is its filled look.
    std::vector<engine::Ref<engine::Button>> hearts;

    // Rates with the chosen hearts, then hides the panel once a heart was chosen.
    void OnRate();
    // Hides the panel without rating.
    void OnLater();

    // Whether a result screen opened now shows the prompt.
    [[nodiscard]] static bool Due();

    [[nodiscard]] const RatePopup& popup() const noexcept { return popup_; }

    template <class V>
    void Fields(V& v) {
        v("panel", panel);
        v("hearts", hearts);
    }

protected:
    // Gives each heart its rating action.
    void Awake() override;
    // Shows the panel when due and marks the prompt as shown.
    void OnEnable() override;

private:
    void Hide();

    RatePopup popup_;
};
