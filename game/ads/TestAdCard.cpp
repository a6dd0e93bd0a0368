/*
 * Builds the test ad's card once and then mirrors the local ad service's current viewing onto it
 * on each Update. The buttons change nothing on the card themselves: they tell the service to
 * close or skip, and the card goes away on an Update that finds no viewing. Cover stops and gives
 * back time and sound, acting only when the covered state changes.
 */
#include "game/ads/TestAdCard.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Ads.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/Sound.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/Palette.h"
#include "game/screens/ScreenWidgets.h"

namespace {

// Over every screen of the game.
constexpr int kSortingOrder = 1000;

// Null when the installed service is of another kind; the callers then treat it as no ad playing.
engine::LocalAdService* LocalService() {
    return dynamic_cast<engine::LocalAdService*>(&engine::Ads::Service());
}

}  // namespace

TestAdCard& TestAdCard::Install(engine::World& world) {
    engine::GameObject* root = engine::GameObject::Create("TestAdCard");
    world.DontDestroyOnLoad(*root);
    auto* card = root->AddComponent<TestAdCard>();

    engine::Transform& canvas = widgets::AddCanvas(*root->transform(), kSortingOrder);
    engine::RectTransform* cover = widgets::AddFill(canvas, "Cover");
    card->cover = cover->gameObject();
    auto* shade = cover->gameObject()->AddComponent<engine::Image>();
    shade->color = {0.02f, 0.03f, 0.08f, 0.92f};
    // The whole cover takes the pointer: nothing under the ad can be pressed.
    shade->raycastTarget = true;

    engine::Transform& frame = *cover->transform();
    using widgets::anchor::kCenter;
    widgets::AddPanel(frame, "Card", kCenter, {0.0f, 80.0f}, {860.0f, 1000.0f}, palette::kPanel);
    widgets::AddLabel(frame, "Badge", kCenter, {0.0f, 470.0f}, {700.0f, 90.0f}, "TEST AD", 64,
                      palette::kGold);
    widgets::AddLabel(frame, "About", kCenter, {0.0f, 250.0f}, {760.0f, 260.0f},
                      "This is a test ad of the game's own\nad service: no network, no tracking.\n"
                      "Watch it to the end for your reward.",
                      40, palette::kText);
    card->countdown = widgets::AddLabel(frame, "Countdown", kCenter, {0.0f, 20.0f},
                                        {700.0f, 160.0f}, "", 110, palette::kWin);
    // Close and Skip take the same spot, and Update decides from the viewing which one is shown
    // there.
    card->close = widgets::AddButton(frame, "Close", kCenter, {0.0f, -250.0f}, {560.0f, 150.0f},
                                     palette::kGreen, "Close & collect", 52);
    card->skip = widgets::AddButton(frame, "Skip", kCenter, {0.0f, -250.0f}, {560.0f, 150.0f},
                                    palette::kGrey, "Skip (no reward)", 46);
    card->close->onClick.AddListener([] {
        if (auto* ads = LocalService())
            ads->Close();
    });
    card->skip->onClick.AddListener([] {
        if (auto* ads = LocalService())
            ads->Skip();
    });
    // Hidden to match covered_, which starts false: Cover(false) would return early and leave a
    // visible cover up.
    card->cover->SetActive(false);
    return *card;
}

void TestAdCard::Update() {
    engine::LocalAdService* ads = LocalService();
    const engine::AdViewing* viewing = ads != nullptr ? ads->viewing() : nullptr;
    // Comes before the early return, so that the end of a viewing uncovers the game.
    Cover(viewing != nullptr);
    if (viewing == nullptr)
        return;
    countdown->text = viewing->canClose() ? "Done!" : fmt::format("{}", viewing->secondsLeft());
    close->gameObject()->SetActive(viewing->canClose());
    skip->gameObject()->SetActive(viewing->canSkip());
}

void TestAdCard::OnDestroy() {
    // A card destroyed during an ad still gives back the time scale and sound; otherwise the game
    // would stay frozen.
    Cover(false);
}

void TestAdCard::Cover(bool covered) {
    // Without this check a second covered frame would save the card's own values, scale 0 and
    // paused sound, as the ones to restore.
    if (covered == covered_)
        return;
    covered_ = covered;
    cover->SetActive(covered);
    if (covered) {
        // The earlier values are kept rather than assumed: a game already at scale 0 is still at 0
        // after the ad.
        scaleBefore_ = engine::Time::timeScale();
        soundPausedBefore_ = engine::Sound::paused();
        engine::Time::SetTimeScale(0.0f);
        engine::Sound::SetPaused(true);
    } else {
        engine::Time::SetTimeScale(scaleBefore_);
        engine::Sound::SetPaused(soundPausedBefore_);
    }
}
