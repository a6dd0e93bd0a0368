/*
 * Shows the outcome of a run, pays its coins and picks the next scene. Enabling the screen fills
 * the labels and starts two timelines: the claim button's delayed pop-in, which also unlocks
 * keyboard navigation, and the skin bar's rise, whose new value is stored before the animation
 * runs. Both claims pay into the profile only when their effect ends and then go through Close,
 * which routes on the stored skin progress and keys. Replay pays at once and goes round Close;
 * skipping raises the level without paying.
 */
#include "game/screens/ResultScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AssetManager.h"
#include "game/core/GameConstanst.h"
#include "game/core/Profile.h"
#include "game/core/SceneID.h"
#include "game/core/SceneMaster.h"
#include "game/core/SkinModel.h"
#include "game/core/SoundManager.h"
#include "game/core/Utils.h"
#include "game/loop/Gameplay.h"
#include "game/screens/ButtonNavigation.h"
#include "game/screens/CoinLabel.h"

namespace {

// From level 4 on the skin bar shows and rises.
constexpr int kFirstSkinLevel = 4;
// From level 7 on it rises in fifths instead of thirds.
constexpr int kFifthsLevel = 7;
// The usual constant of a back ease, which overshoots by about a tenth: a rise to 1.5 peaks near
// 1.65 before it settles.
constexpr float kOvershoot = 1.70158f;
constexpr float kPopInScale = 1.5f;

// Without a running Gameplay there is nothing to pay, so a claim adds 0 coins.
int EarnedGem() {
    const Gameplay* game = Gameplay::Instance();
    return game != nullptr ? game->EarnedGem : 0;
}

// Passes a null parent on as null, so lookups can be nested and checked once at the end.
engine::Transform* ChildOf(engine::Transform* parent, std::size_t index) {
    return parent != nullptr ? parent->GetChild(index) : nullptr;
}

}  // namespace

// One third gives 33% and two thirds 67%; a tie such as 0.125 is 12.5 and becomes 12%.
std::string ResultScene::PercentText(float value) {
    // The default rounding mode rounds ties to the even integer.
    return std::to_string(static_cast<long>(std::nearbyint(value * 100.0f))) + "%";
}

// The amount falls as progress rises: 0.5 gives 1 - 0.8 = 0.2. The cap at 1 keeps progress beyond
// full from pushing it below -0.6.
float ResultScene::FillAmountOf(float value) {
    return value < 0.0f ? 1.0f : 1.0f - 1.6f * std::min(value, 1.0f);
}

// An empty bar takes three results to fill below level 7 and five from there on.
float ResultScene::SkinStep(int savedLevel) {
    return savedLevel < kFifthsLevel ? 1.0f / 3.0f : 0.2f;
}

// The level must be read before ShowAdsButton, which decides from it. The direct OnCoinChange call
// fills the coin label at once instead of waiting for the first event.
void ResultScene::OnEnable() {
    level = Profile::Instance()->Level();
    ShowAdsButton();
    coin_label::Subscribe(OnEvent(this, &ResultScene::OnCoinChange));
    OnCoinChange(GameEvent::OnCoinChange, nullptr, {});

    // With no Gameplay the screen shows a win with sample amounts.
    const Gameplay* game = Gameplay::Instance();
    const bool finished = game != nullptr ? game->Finished() : true;
    if (gemText) {
        gemText->text = game != nullptr ? std::to_string(game->EarnedGem) : "150";
    }
    if (xGemText) {
        xGemText->text = game != nullptr ? std::to_string(game->EarnedGem * X_GEM) : "150x5";
    }
    if (winGroup) {
        winGroup->SetActive(finished);
    }
    if (loseGroup) {
        loseGroup->SetActive(!finished);
    }
    PopInClaimButton();
    StartSkinProgress();
    // Hidden here so that OnCloseClicked can set it off by activating it.
    if (gemFX) {
        gemFX->SetActive(false);
    }
    SoundManager::Instance()->PlaySFX("DM-CGS-15", 1.0f);
}

void ResultScene::OnDisable() {
    coin_label::Unsubscribe(OnEvent(this, &ResultScene::OnCoinChange));
}

// The arguments go unused, which is why OnEnable can call this with a null sender.
void ResultScene::OnCoinChange(GameEvent, engine::Component*, const std::any&) {
    coin_label::Show(globalGemText);
}

// The button starts at scale zero and waits out the delay. The buttons' scales are recorded only
// once it has reached full size; recorded earlier, its resting scale would be zero. With no claim
// button, the navigation flag is not set here.
void ResultScene::PopInClaimButton() {
    if (!gemButton) {
        return;
    }
    engine::Transform& claim = *gemButton->transform();
    claim.SetLocalScale(glm::vec3(0.0f));
    engine::tween::Scale(claim, kPopInScale, kPopInDuration)
        .SetEase(engine::Ease::OutBack, kOvershoot)
        .SetDelay(kPopInDelay)
        .OnComplete([this] {
            originalScales = button_navigation::RecordScales(buttons);
            isGemButtonScaled = true;
        });
}

std::shared_ptr<engine::Material> ResultScene::ShowSkinModel() {
    const PlayerSkin skin =
        AssetManager::Instance()->SkinInProgress(Profile::Instance()->UnlockSkinIndex());
    const SkinModel* model = AssetManager::Instance()->GetSkinModel(skin);
    // Relies on child order: the layout adds the preview window before the percentage label, and
    // the model anchor is the window's first child.
    engine::Transform* anchor = ChildOf(ChildOf(skinProgress.get(), 0), 0);
    if (model == nullptr || anchor == nullptr) {
        return nullptr;
    }
    SkinModel* copy = engine::Instantiate(*model, anchor);
    // The preview's parts: the silhouette that fills (with the fill material) and its frame.
    engine::Transform* parts = ChildOf(copy->transform(), 0);
    // Parts are found by position, so the model's first child needs the silhouette at index 2 and
    // the frame at index 3.
    engine::Transform* fill = ChildOf(parts, 2);
    engine::Transform* frame = ChildOf(parts, 3);
    if (fill == nullptr || frame == nullptr) {
        return nullptr;
    }
    fill->gameObject()->SetActive(true);
    frame->gameObject()->SetActive(true);
    auto* renderer = fill->gameObject()->GetComponent<engine::MeshRenderer>();
    std::shared_ptr<engine::Material> material =
        renderer != nullptr ? renderer->material() : nullptr;
    if (material == nullptr) {
        return nullptr;
    }
    Utils::SetLayerRecursively(copy->gameObject(), GameConstanst::UILayer);
    // With its animator off, the model holds still while it fills.
    if (copy->animator) {
        copy->animator->SetEnabled(false);
    }
    return material;
}

// Below level 4 the widget is hidden and no progress is added. From there on, progress is added
// only when the model yields a fill material.
void ResultScene::StartSkinProgress() {
    Profile& profile = *Profile::Instance();
    const int savedLevel = profile.Level();
    if (skinProgress) {
        skinProgress->gameObject()->SetActive(savedLevel > kFirstSkinLevel - 1);
    }
    if (savedLevel < kFirstSkinLevel) {
        return;
    }
    const std::shared_ptr<engine::Material> fill = ShowSkinModel();
    if (fill == nullptr) {
        return;
    }
    const float from = profile.SkinProgress();
    // Stored before the animation, so leaving early does not lose the step and Close sees the new
    // value. Reading it back makes the bar end on what the profile holds.
    profile.SetSkinProgress(from + SkinStep(savedLevel));
    const float to = profile.SkinProgress();
    // The callback's copy of the shared pointer keeps the material alive for as long as the tween
    // runs.
    engine::tween::VirtualFloat(from, to, kFillDuration,
                                [this, fill](float value) {
                                    fill->SetFloat("_FillAmount", FillAmountOf(value));
                                    if (percentText) {
                                        percentText->text = PercentText(value);
                                    }
                                })
        .SetTarget(*this)
        .OnComplete([this] {
            // Tests the stored progress, not the animated value; a full bar swaps its percentage
            // for the words.
            if (Profile::Instance()->SkinProgress() >= 1.0f && percentText) {
                percentText->text = "NEW SKIN";
            }
        });
}

// Level 6 gives 5 % 5 = 0 and shows the slot; level 7 gives 1 and hides it. The button is placed
// in both cases, so a position from an earlier showing does not linger.
void ResultScene::ShowAdsButton() {
    const bool shown = (level - 1) % 5 == 0;
    if (adsButton) {
        adsButton->SetActive(shown);
    }
    shown ? MoveButtonToNewPosition() : MoveButtonToOldPosition();
}

void ResultScene::MoveButtonToNewPosition() {
    MoveButtonTo(newPosition, newLandscapePosition);
}

void ResultScene::MoveButtonToOldPosition() {
    MoveButtonTo(oldPosition, oldLandscapePosition);
}

// The shape layout gets the first try, since it holds both places. The portrait place is set
// directly only when there is no layout or its Move reports false.
void ResultScene::MoveButtonTo(const glm::vec2& portrait, const glm::vec2& landscape) {
    auto* rect = buttonToMove ? buttonToMove->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        engine::log::Error("ResultScene: the button to move has no rectangle transform");
        return;
    }
    if (!shapeLayout || !shapeLayout->Move(*rect, portrait, landscape)) {
        rect->anchoredPosition = portrait;
    }
}

// Called before a payout starts, so a second press of a claim button cannot start another while
// the delay or the coin flight runs.
void ResultScene::SetClaimButtonsInteractable(bool interactable) {
    for (const auto& button : {gemButton, xGemButton}) {
        if (button) {
            button->SetInteractable(interactable);
        }
    }
}

void ResultScene::OnCloseClicked() {
    Profile::Upload();
    if (gemFX) {
        gemFX->SetActive(true);
    }
    SetClaimButtonsInteractable(false);
    // The coins go into the profile before Close, whose upload then includes them.
    engine::tween::DelayedCall(
        kClaimDelay,
        [this] {
            Profile& profile = *Profile::Instance();
            profile.SetCoins(profile.Coins() + EarnedGem());
            Close();
        },
        true)
        .SetTarget(*this);
}

void ResultScene::OnXGemClicked() {
    Profile::Upload();
    SetClaimButtonsInteractable(false);
    // Fixed at the click, so the flight's counter and the payout use the same amount: 30 earned
    // gives 150.
    const int earned = EarnedGem() * X_GEM;
    auto onComplete = [this, earned] {
        Profile& profile = *Profile::Instance();
        profile.SetCoins(profile.Coins() + earned);
        Close();
    };
    // With no animation to wait for, the payout happens at once.
    if (!collectAnimation) {
        onComplete();
        return;
    }
    collectAnimation->Collect(onComplete, [this, earned](float p) {
        // Only the label counts up; the profile keeps its old total until the flight completes.
        // With 200 coins and 150 earned, p = 0.5 shows 275.
        const float coins = static_cast<float>(Profile::Instance()->Coins()) +
                            static_cast<float>(earned) * std::clamp(p, 0.0f, 1.0f);
        if (globalGemText) {
            globalGemText->text = std::to_string(static_cast<long>(std::ceil(coins)));
        }
    });
}

void ResultScene::OnReplayClicked() {
    Profile::Upload();
    SetClaimButtonsInteractable(false);
    Profile& profile = *Profile::Instance();
    profile.SetCoins(profile.Coins() + EarnedGem());
    SceneMaster::Instance()->ReloadScene(SceneID::Gameplay);
    SceneMaster::Instance()->CloseScene(SceneID::Result);
}

// Close uploads the raised level, so it has to be set first.
void ResultScene::OnSkipLevelClicked() {
    Profile& profile = *Profile::Instance();
    profile.SetLevel(profile.Level() + 1);
    Close();
}

// A full skin bar outranks the keys. RewardSkin::Close goes straight to gameplay, so with both in
// hand the chest room is not visited on that path.
void ResultScene::Close() {
    Profile::Upload();
    const Profile& profile = *Profile::Instance();
    SceneMaster& scenes = *SceneMaster::Instance();
    if (profile.SkinProgress() >= 1.0f) {
        scenes.OpenScene(SceneID::RewardSkin);
    } else if (profile.KeyAmount() > 2) {
        scenes.OpenScene(SceneID::ChestRoom);
    } else {
        scenes.ReloadScene(SceneID::Gameplay);
    }
    scenes.CloseScene(SceneID::Result);
}

// Navigation needs the recorded scales, which exist only after the pop-in.
void ResultScene::Update() {
    if (isGemButtonScaled) {
        button_navigation::Navigate(buttons, originalScales, selectedIndex,
                                    selectedScaleMultiplier);
    }
}

// Hands over both lists, because Navigate uses the buttons together with their recorded scales.
void ResultScene::AddButton(const engine::Ref<engine::Button>& newButton) {
    button_navigation::Add(buttons, originalScales, newButton);
}

// Only looks ahead; the current selection stays as it is.
int ResultScene::FindNextSelectableButtonIndex() const {
    return button_navigation::FindNextSelectable(buttons, selectedIndex);
}
