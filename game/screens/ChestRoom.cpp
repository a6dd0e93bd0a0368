/*
 * Runs a visit to the chest room, from the keys handed out on entry to the return to gameplay.
 * OnEnable resets the visit and draws the best prize; each click then goes through OpenChest,
 * which spends a key, fills and opens the chest, credits the prize and refreshes the buttons. The
 * key amount lives in the profile, while openCount lives here; together they decide which buttons
 * show. Update offers the same actions to the keyboard.
 */
#include "game/screens/ChestRoom.h"

#include <cstddef>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "game/core/AssetManager.h"
#include "game/core/GameConstanst.h"
#include "game/core/Profile.h"
#include "game/core/SceneID.h"
#include "game/core/SceneMaster.h"
#include "game/core/Utils.h"
#include "game/screens/ButtonNavigation.h"
#include "game/screens/CoinLabel.h"

namespace {

constexpr glm::vec4 kKeyLit{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kKeySpent{0.0f, 0.0f, 0.0f, 0.2f};

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button) {
        button->gameObject()->SetActive(active);
    }
}

}  // namespace

void ChestRoom::Awake() {
    chests.clear();
    if (!chestWraper) {
        return;
    }
    // Each listener holds references to its chest and button and tests both before use, since a
    // click may come after either is gone.
    for (ChestItemView* chest :
         chestWraper->gameObject()->GetComponentsInChildren<ChestItemView>()) {
        chests.emplace_back(chest);
        if (auto* button = chest->gameObject()->GetComponent<engine::Button>(); button != nullptr) {
            engine::Ref<ChestItemView> view(chest);
            engine::Ref<engine::Button> own(button);
            button->onClick.AddListener([this, view, own] {
                if (view && own) {
                    OpenChest(*view, *own);
                }
            });
        }
    }
}

void ChestRoom::OnEnable() {
    coin_label::Subscribe(OnEvent(this, &ChestRoom::OnCoinChange));
    // Called directly so that the label shows the current balance without waiting for the next
    // coin event.
    OnCoinChange(GameEvent::OnCoinChange, nullptr, {});
    Profile::Instance()->SetKeyAmount(kKeys);
    openCount = 0;
    bestPrizeIndex = engine::Random::Range(4, 10);
    // The keys and openCount are set before RefreshButton, which reads both: 3 keys and 0 openings
    // hide the two buttons and show the guide.
    DrawBestPrize();
    RefreshButton();
}

void ChestRoom::DrawBestPrize() {
    rewardSkin = AssetManager::Instance()->RandomRewardSkin();
    const SkinModel* model = AssetManager::Instance()->GetSkinModel(rewardSkin);
    if (rewardSkin != PlayerSkin::Default && model != nullptr && bestPrizeWraper) {
        // Two copies of the model: the large one stays in the best-prize window, the mini one
        // waits under the room until SetData moves it into the winning chest.
        itemPreviewMini = engine::Instantiate(*model, transform());
        itemPreview = engine::Instantiate(*model, bestPrizeWraper->transform());
        Utils::SetLayerRecursively(itemPreviewMini->gameObject(), GameConstanst::UILayer);
        Utils::SetLayerRecursively(itemPreview->gameObject(), GameConstanst::UILayer);
        bestPrize = ChestItemData{0, rewardSkin, itemPreviewMini->gameObject()};
        if (gemsModel) {
            gemsModel->SetActive(false);
        }
        return;
    }
    // A draw of 7 makes a heap of 700 coins. The item stays empty, which sends ClaimData down its
    // coin path.
    bestPrize = ChestItemData{100 * engine::Random::Range(5, 11), std::nullopt, {}};
    if (gemsModel) {
        gemsModel->SetActive(true);
    }
}

void ChestRoom::OnDisable() {
    coin_label::Unsubscribe(OnEvent(this, &ChestRoom::OnCoinChange));
}

void ChestRoom::OnCoinChange(GameEvent, engine::Component*, const std::any&) {
    coin_label::Show(gemText);
}

void ChestRoom::RefreshButton() {
    originalScales = button_navigation::RecordScales(buttons);
    chestoriginalScales = button_navigation::RecordScales(chestButtons);
    const int keyAmount = Profile::Instance()->KeyAmount();
    // After 3 openings without keys the refill shows, and again after 6; after 9 the limit hides
    // it.
    SetActive(get3KeyButton, keyAmount <= 0 && openCount < kMaxOpenings);
    SetActive(closeButton, openCount > 2);
    if (guideText) {
        // Read after the two calls above, so the guide follows the buttons' new state.
        const bool closeShown = closeButton && closeButton->gameObject()->activeSelf();
        const bool getKeysShown = get3KeyButton && get3KeyButton->gameObject()->activeSelf();
        guideText->SetActive(!closeShown && !getKeysShown);
    }
}

void ChestRoom::RecolourKeys() {
    const int keyAmount = Profile::Instance()->KeyAmount();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i]) {
            // With 2 keys left, images 0 and 1 are lit and image 2 is dimmed.
            keys[i]->color = static_cast<int>(i) < keyAmount ? kKeyLit : kKeySpent;
        }
    }
}

void ChestRoom::OpenChest(ChestItemView& chest, engine::Button& button) {
    Profile& profile = *Profile::Instance();
    if (profile.KeyAmount() <= 0) {
        Utils::Toast("Need more key");
        return;
    }
    profile.SetKeyAmount(profile.KeyAmount() - 1);
    RecolourKeys();
    // Compared before openCount goes up, so an index of 4 means the fifth chest opened, whichever
    // chest that is.
    const bool special = openCount == bestPrizeIndex;
    const ChestItemData content =
        special ? bestPrize : ChestItemData{50 * engine::Random::Range(1, 6), std::nullopt, {}};
    chest.SetData(content, special);
    chest.Open();
    ClaimData(content);
    // Must precede RefreshButton, which shows the close button once the count reaches 3.
    ++openCount;
    button.SetInteractable(false);
    RefreshButton();
}

void ChestRoom::ClaimData(const ChestItemData& data) {
    Profile& profile = *Profile::Instance();
    // Coin prizes carry no item and go on to the addition below.
    if (data.itemId.has_value() && data.itemPreview) {
        profile.UnlockSkin(*data.itemId);
        return;
    }
    profile.SetCoins(profile.Coins() + data.gem);
}

// The keys are added before RefreshButton, which then hides the offer again. With keys in hand,
// Update goes back to the chest list.
void ChestRoom::Get3Key() {
    Profile& profile = *Profile::Instance();
    profile.SetKeyAmount(profile.KeyAmount() + kKeys);
    RecolourKeys();
    selectedIndex = -1;
    chestSelectedIndex = -1;
    RefreshButton();
}

void ChestRoom::Close() {
    Profile::Upload();
    SceneMaster::Instance()->ReloadScene(SceneID::Gameplay);
    SceneMaster::Instance()->CloseScene(SceneID::ChestRoom);
}

void ChestRoom::RemoveSelectedButton() {
    if (chestSelectedIndex != -1) {
        RemoveButtonAtIndex(chestSelectedIndex);
        // After the erase the same index would name the following chest, so the highlight is
        // cleared.
        chestSelectedIndex = -1;
    }
}

void ChestRoom::RemoveButtonAtIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= chestButtons.size()) {
        engine::log::Warning("Attempted to remove button at index {}, which is out of bounds.",
                             index);
        return;
    }
    // Both lists lose the same position, otherwise the chests behind it would take on their
    // neighbours' scales. The scale list is checked separately because its length may differ.
    chestButtons.erase(chestButtons.begin() + index);
    if (static_cast<std::size_t>(index) < chestoriginalScales.size()) {
        chestoriginalScales.erase(chestoriginalScales.begin() + index);
    }
}

int ChestRoom::FindNextSelectableButtonIndex() const {
    return button_navigation::FindNextSelectable(buttons, selectedIndex);
}

int ChestRoom::FindNextSelectableChestButtonIndex() const {
    return button_navigation::FindNextSelectable(chestButtons, chestSelectedIndex);
}

void ChestRoom::Update() {
    // The key amount picks the list before any click runs, so a Return that spends the last key
    // still removes its chest below.
    if (Profile::Instance()->KeyAmount() <= 0) {
        if (button_navigation::Navigate(buttons, originalScales, selectedIndex,
                                        selectedScaleMultiplier)) {
            for (std::size_t i = 0; i < buttons.size() && i < originalScales.size(); ++i) {
                if (buttons[i]) {
                    buttons[i]->transform()->SetLocalScale(originalScales[i]);
                }
            }
        }
        return;
    }
    if (button_navigation::Navigate(chestButtons, chestoriginalScales, chestSelectedIndex,
                                    selectedScaleMultiplier)) {
        // A chest opened with Return leaves the Tab order altogether. One opened by a direct click
        // stays listed, but Tab passes over it because its button is no longer interactable.
        RemoveSelectedButton();
    }
}
