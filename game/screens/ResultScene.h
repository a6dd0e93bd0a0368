#pragma once

#include <any>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/CollectAnimation.h"
#include "game/core/GameEvent.h"
#include "game/core/Scene.h"
#include "game/core/ShapeLayout.h"

// The screen over the end of a run: the coins earned and five times them, the skin-progress
// bar rising, and the ways on (claim, claim five times, replay, skip the level). Leaving by
// a claim or a skip routes to the skin reward, the chest room or the next run.
class ResultScene : public Scene {
public:
    // The claim multiplier.
    static constexpr int X_GEM = 5;
    // When the claim button starts to pop in, and for how long, seconds.
    static constexpr float kPopInDelay = 2.0f;
    static constexpr float kPopInDuration = 0.2f;
    // How long the skin bar takes to rise, seconds.
    static constexpr float kFillDuration = 1.5f;
    // Real seconds between the plain claim and the payout.
    static constexpr float kClaimDelay = 0.5f;

    engine::Ref<engine::Text> gemText;
    engine::Ref<engine::Text> globalGemText;
    engine::Ref<engine::Text> xGemText;
    engine::Ref<engine::GameObject> winGroup;
    engine::Ref<engine::GameObject> loseGroup;
    engine::Ref<engine::Button> gemButton;
    engine::Ref<engine::Button> xGemButton;
    // The skin-progress widget; its first child's first child holds the skin's model.
    engine::Ref<engine::Transform> skinProgress;
    engine::Ref<engine::Text> percentText;
    engine::Ref<engine::GameObject> gemFX;
    engine::Ref<CollectAnimation> collectAnimation;
    // The saved level when the screen opened.
    int level = 0;
    // The slot of the points-for-ad button, shown every fifth level.
    engine::Ref<engine::GameObject> adsButton;
    glm::vec2 newPosition{0.0f};
    glm::vec2 oldPosition{0.0f};
    // The same places in a landscape window, where `shapeLayout` lists the button.
    glm::vec2 newLandscapePosition{0.0f};
    glm::vec2 oldLandscapePosition{0.0f};
    engine::Ref<ShapeLayout> shapeLayout;
    // Moves aside while the points-for-ad slot is shown.
    engine::Ref<engine::GameObject> buttonToMove;
    // Keyboard navigation order.
    std::vector<engine::Ref<engine::Button>> buttons;
    float selectedScaleMultiplier = 1.2f;
    int selectedIndex = -1;
    std::vector<glm::vec3> originalScales;
    // The claim button has popped in; the keyboard waits for it.
    bool isGemButtonScaled = false;

    // The bus listener: shows the profile's coins.
    void OnCoinChange(GameEvent Event_Type, engine::Component* Sender, const std::any& Param);
    // Shows the points-for-ad slot on levels 1, 6, 11, ... and hides it otherwise.
    void ShowAdsButton();
    void MoveButtonToNewPosition();
    void MoveButtonToOldPosition();

    // Claims the coins earned, after a short coin effect, and routes on.
    void OnCloseClicked();
    // Claims five times the coins with flying coins, and routes on.
    void OnXGemClicked();
    // Claims the coins earned and plays the next run at once, never routing.
    void OnReplayClicked();
    // Counts the level as passed and routes on.
    void OnSkipLevelClicked();
    // Routes on: the skin reward when the bar is full, else the chest room with three keys or
    // more, else the next run; then closes this screen.
    void Close();

    void AddButton(const engine::Ref<engine::Button>& newButton);
    [[nodiscard]] int FindNextSelectableButtonIndex() const;

    // The percentage the bar shows for progress `value`: value × 100 rounded to the nearest
    // integer, ties to even, and "%".
    [[nodiscard]] static std::string PercentText(float value);
    // The "_FillAmount" for progress `value`: 1 below 0, down to -0.6 at 1 and above.
    [[nodiscard]] static float FillAmountOf(float value);
    // The progress one result adds at saved level `level`.
    [[nodiscard]] static float SkinStep(int level);

    template <class V>
    void Fields(V& v) {
        v("gemText", gemText);
        v("globalGemText", globalGemText);
        v("xGemText", xGemText);
        v("winGroup", winGroup);
        v("loseGroup", loseGroup);
        v("gemButton", gemButton);
        v("xGemButton", xGemButton);
        v("skinProgress", skinProgress);
        v("percentText", percentText);
        v("gemFX", gemFX);
        v("collectAnimation", collectAnimation);
        v("level", level);
        v("adsButton", adsButton);
        v("newPosition", newPosition);
        v("oldPosition", oldPosition);
        v("newLandscapePosition", newLandscapePosition);
        v("oldLandscapePosition", oldLandscapePosition);
        v("shapeLayout", shapeLayout);
        v("buttonToMove", buttonToMove);
        v("buttons", buttons);
        v("selectedScaleMultiplier", selectedScaleMultiplier);
        v("selectedIndex", selectedIndex);
        v("originalScales", originalScales);
        v("isGemButtonScaled", isGemButtonScaled);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PopInClaimButton();
    void StartSkinProgress();
    // Puts the skin's model under the widget and returns its fill material, or null when the
    // model lacks the parts the bar needs.
    std::shared_ptr<engine::Material> ShowSkinModel();
    void SetClaimButtonsInteractable(bool interactable);
    void MoveButtonTo(const glm::vec2& portrait, const glm::vec2& landscape);
};
