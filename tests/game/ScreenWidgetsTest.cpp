// The small components of the menus: button navigation, arrow-key scrolling, the pulsing
// waiting indicator, the rate prompt and the coin label that refreshes every display.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "engine/core/GameObject.h"
#include "engine/input/Key.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/Toasts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/EventManager.h"
#include "game/core/Profile.h"
#include "game/screens/ButtonSelection.h"
#include "game/screens/KeyboardScroll.h"
#include "game/screens/LoadingAnimation.h"
#include "game/screens/ProfileUI.h"
#include "game/screens/RatePopup.h"
#include "game/screens/StorePage.h"

namespace screen_widgets_test {

// A scene of the screen world with a canvas to put controls on.
class ScreenWidgetsTest : public ::testing::Test {
protected:
    // The canvas is created after the load, so it belongs to the loaded scene and is not swept
    // away by it.
    ScreenWidgetsTest() {
        screens.Load("Gameplay");
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
    }

    // Puts the component on a new child of the canvas. The RectTransform is added first, so the
    // component finds it in place from the start.
    template <class T>
    T* Add(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name, canvas->transform());
        object->AddComponent<engine::RectTransform>();
        return object->AddComponent<T>();
    }
    // The tap is only seen by components during the step that follows, so each call costs one
    // frame.
    void Press(engine::Key key) {
        screens.input().TapKey(key);
        screens.Step();
    }

    ScreenWorld screens;
    engine::GameObject* canvas = nullptr;
};

TEST_F(ScreenWidgetsTest, ButtonSelectionSkipsWhatCannotBePressedAndReturnClicksTheHighlight) {
    auto* selection = Add<ButtonSelection>("Selection");
    std::vector<int> clicks(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto* button = Add<engine::Button>("Button " + std::to_string(i));
        // The index is captured by value so that each button counts in its own slot. The counters
        // are captured by reference and live as long as the test body.
        button->onClick.AddListener([&clicks, i] { ++clicks[static_cast<std::size_t>(i)]; });
        selection->buttons.emplace_back(button);
    }
    // With the middle button disabled, two presses of Tab must end on index 2 and leave the
    // highlight scale of 1.2 on that button alone.
    selection->buttons[1]->SetInteractable(false);
    screens.Step();
    Press(engine::Key::Tab);
    Press(engine::Key::Tab);
    EXPECT_EQ(selection->selectedIndex, 2);
    EXPECT_FLOAT_EQ(selection->buttons[2]->transform()->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(selection->buttons[0]->transform()->localScale().x, 1.0f);
    // With nothing left to highlight Tab clears the highlight, and Return still clicks it.
    for (const auto& button : selection->buttons) {
        button->SetInteractable(false);
    }
    Press(engine::Key::Tab);
    EXPECT_FLOAT_EQ(selection->buttons[2]->transform()->localScale().x, 1.0f);
    // The remembered selection outlives the highlight: button 2 gets the click although it is
    // neither enlarged nor interactable, hence the final counts of 0, 0 and 1.
    Press(engine::Key::Return);
    EXPECT_EQ(clicks, (std::vector<int>{0, 0, 1}));
}

TEST_F(ScreenWidgetsTest, ArrowKeysScrollEveryViewAndClampUpWinningOverDown) {
    auto* scroll = Add<KeyboardScroll>("Keys");
    std::vector<engine::ScrollRect*> views;
    for (const char* name : {"A", "B"}) {
        auto* view = Add<engine::ScrollRect>(name);
        auto* content = engine::GameObject::Create("Content", view->transform())
                            ->AddComponent<engine::RectTransform>();
        // Content 1000 high in a view 100 high leaves 900 to scroll. Without any overflow a
        // normalized position would have nothing to act on.
        content->sizeDelta = {100.0f, 1000.0f};
        view->content = content;
        view->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta = {100.0f, 100.0f};
        scroll->scrollRect.emplace_back(view);
        views.push_back(view);
    }
    screens.Step();
    views[0]->SetVerticalNormalizedPosition(0.95f);
    views[1]->SetVerticalNormalizedPosition(0.5f);
    // Both keys are tapped before a single step so that they fall in the same frame. Up wins and
    // adds 0.1: the first view goes from 0.95 to the limit of 1.0 rather than 1.05, the second
    // from 0.5 to 0.6.
    screens.input().TapKey(engine::Key::Up);
    screens.input().TapKey(engine::Key::Down);
    screens.Step();
    EXPECT_FLOAT_EQ(views[0]->verticalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(views[1]->verticalNormalizedPosition(), 0.6f);
    // Down on its own takes the same 0.1 off again, from 0.6 back to 0.5.
    Press(engine::Key::Down);
    EXPECT_FLOAT_EQ(views[1]->verticalNormalizedPosition(), 0.5f);
}

TEST_F(ScreenWidgetsTest, LoadingAnimationPulsesAndRestsWhenDisabled) {
    auto* pulse = Add<LoadingAnimation>("Pulse");
    // The object is switched off while the duration and scale are set, so that switching it on
    // starts the pulse with these values and takes 2.0 as the rest scale.
    pulse->gameObject()->SetActive(false);
    pulse->animationDuration = 0.5f;
    pulse->transform()->SetLocalScale(glm::vec3(2.0f));
    pulse->gameObject()->SetActive(true);
    // The first frame of a grow shows the rest scale exactly.
    EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, 2.0f);
    // Half of the 0.5 second grow. The bounds lie around the midpoint of 2.5 and leave room for
    // easing.
    screens.StepSeconds(0.25f);
    const float halfway = pulse->transform()->localScale().x;
    EXPECT_GT(halfway, 2.2f);
    EXPECT_LT(halfway, 2.8f);
    // Now 0.55 seconds in, past the end of the grow, so the scale is at its peak of 1.5 times the
    // rest scale: 3.0.
    screens.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, 3.0f);
    // Disabling restores the rest scale at once, without a step, and the later half second shows
    // that no animation is left running.
    pulse->SetEnabled(false);
    EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, 2.0f);
    screens.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, 2.0f);
}

TEST_F(ScreenWidgetsTest, LoadingAnimationWithoutDurationJumpsEveryTenthOfASecond) {
    auto* pulse = Add<LoadingAnimation>("Pulse");
    pulse->gameObject()->SetActive(false);
    pulse->animationDuration = 0.0f;
    pulse->gameObject()->SetActive(true);
    // With no duration there is nothing to ease, so the first frame already shows the peak of 1.5
    // times the rest scale.
    EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, 1.5f);
    // The waits reach 0.12 and then 0.22 seconds, each just past a tenth, so one jump has happened
    // in each: down to 1.0, then up to 1.5.
    screens.StepSeconds(0.12f);
    EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, 1.0f);
    screens.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, 1.5f);
}

TEST_F(ScreenWidgetsTest, RatingFillsTheHeartsAndOpensTheStoreOnlyForFourOrFive) {
    // The recorder takes the place of the real opener, so no browser or store appears and the
    // addresses can be read back.
    auto& opened =
        engine::OpenAddress::Install(screens.world(), std::make_unique<engine::AddressRecorder>());
    RatePopup popup;
    for (int i = 0; i < 5; ++i) {
        auto* star = Add<engine::Image>("Star " + std::to_string(i));
        // The fill must be the first child of its heart, since the check below reads it through
        // GetChild(0).
        engine::GameObject::Create("Filled", star->transform());
        popup.stars.emplace_back(star);
    }
    // No heart has been chosen yet, so the button answers with a hint instead of a rating.
    popup.OnRateClicked();
    EXPECT_EQ(engine::Toasts::current()->message, "Click on the heart!");
    // Ratings count from 1 while the list counts from 0: a rating of 2 fills entries 0 and 1.
    popup.OnStarClicked(2);
    std::vector<bool> filled;
    for (const auto& star : popup.stars) {
        filled.push_back(star->transform()->GetChild(0)->gameObject()->activeSelf());
    }
    EXPECT_EQ(filled, (std::vector<bool>{true, true, false, false, false}));
    for (const int rating : {1, 2, 3, 4, 5}) {
        popup.OnStarClicked(rating);
        popup.OnRateClicked();
    }
    // Of the five ratings sent, only 4 and 5 open the page, hence two equal addresses.
    EXPECT_EQ(opened.opened(), (std::vector<std::string>(2, store_page::Address())));
    EXPECT_EQ(store_page::Address(),
              std::string(store_page::kDefaultPageUrl) + store_page::kDefaultApplicationId);
}

TEST_F(ScreenWidgetsTest, DisablingAProfileLabelDropsEveryCoinListener) {
    auto* first = Add<ProfileUI>("First");
    first->coinText = Add<engine::Text>("FirstCoins");
    auto* second = Add<ProfileUI>("Second");
    second->coinText = Add<engine::Text>("SecondCoins");
    second->OnShow();
    EXPECT_EQ(second->coinText->text, std::to_string(Profile::Instance()->Coins()));
    // Disabling the first label clears the coin event as a whole, so the second label, though
    // still enabled, is no longer told about changes.
    first->SetEnabled(false);
    Profile::Instance()->SetCoins(77);
    // This relies on the profile not starting with 77 coins, as the label still shows the amount
    // written by OnShow.
    EXPECT_NE(second->coinText->text, "77");
    EXPECT_EQ(EventManager::Instance()->GetListeners(GameEvent::OnCoinChange), nullptr);
}

}  // namespace screen_widgets_test
