#pragma once

#include <any>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvent.h"
#include "game/core/PlayerSkin.h"
#include "game/core/SkinModel.h"
#include "game/screens/ChestItemView.h"

// The chest room: the player enters with exactly three keys and each key opens a chest of
// coins, except the chest opened at a drawn place in the opening order, which holds the best
// prize (an unowned skin, or a heap of coins when every skin is owned). Spent keys can be
// refilled twice, so a visit opens nine chests at most; from the third opening on the player
// may leave for the next run.
class ChestRoom : public engine::Behaviour {
public:
    using ChestItemData = ChestItemView::ChestItemData;

    // Openings in a visit at most.
    static constexpr int kMaxOpenings = 9;
    // Keys on entering, and keys a refill adds.
    static constexpr int kKeys = 3;

    engine::Ref<engine::Transform> chestWraper;
    engine::Ref<engine::GameObject> bestPrizeWraper;
    // Kept with the scene; nothing reads it.
    engine::Ref<engine::GameObject> claimWraper;
    engine::Ref<engine::GameObject> gemsModel;
    std::vector<engine::Ref<engine::Image>> keys;
    engine::Ref<engine::Button> get3KeyButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> gemText;
    engine::Ref<engine::GameObject> guideText;
    engine::Ref<SkinModel> itemPreview;
    engine::Ref<SkinModel> itemPreviewMini;
    PlayerSkin rewardSkin = PlayerSkin::Default;
    ChestItemData bestPrize;
    std::vector<engine::Ref<ChestItemView>> chests;
    int openCount = 0;
    // The openCount at which the best prize is handed out.
    int bestPrizeIndex = 7;
    std::vector<engine::Ref<engine::Button>> chestButtons;
    std::vector<engine::Ref<engine::Button>> buttons;
    float selectedScaleMultiplier = 1.2f;
    int selectedIndex = -1;
    int chestSelectedIndex = -1;
    std::vector<glm::vec3> originalScales;
    std::vector<glm::vec3> chestoriginalScales;

    // The bus listener: shows the profile's coins.
    void OnCoinChange(GameEvent Event_Type, engine::Component* Sender, const std::any& Param);
    // Spends a key on `chest` and hands out its content; "Need more key" without keys.
    void OpenChest(ChestItemView& chest, engine::Button& button);
    // Adds three keys.
    void Get3Key();
    // Leaves for the next run.
    void Close();

    void RefreshButton();
    void ClaimData(const ChestItemData& data);
    void RemoveSelectedButton();
    void RemoveButtonAtIndex(int index);
    [[nodiscard]] int FindNextSelectableButtonIndex() const;
    [[nodiscard]] int FindNextSelectableChestButtonIndex() const;

    template <class V>
    void Fields(V& v) {
        v("chestWraper", chestWraper);
        v("bestPrizeWraper", bestPrizeWraper);
        v("claimWraper", claimWraper);
        v("gemsModel", gemsModel);
        v("keys", keys);
        v("get3KeyButton", get3KeyButton);
        v("closeButton", closeButton);
        v("gemText", gemText);
        v("guideText", guideText);
        v("itemPreview", itemPreview);
        v("itemPreviewMini", itemPreviewMini);
        v("rewardSkin", rewardSkin);
        v("bestPrize", bestPrize);
        v("chests", chests);
        v("openCount", openCount);
        v("bestPrizeIndex", bestPrizeIndex);
        v("chestButtons", chestButtons);
        v("buttons", buttons);
        v("selectedScaleMultiplier", selectedScaleMultiplier);
        v("selectedIndex", selectedIndex);
        v("chestSelectedIndex", chestSelectedIndex);
        v("originalScales", originalScales);
        v("chestoriginalScales", chestoriginalScales);
    }

protected:
    // Finds the chests and gives each chest's button its opening action.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void RecolourKeys();
    void DrawBestPrize();
};
