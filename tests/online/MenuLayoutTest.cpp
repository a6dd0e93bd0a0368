// The main menu's panels as a player sees them: on screen in portrait and landscape windows,
// their text as large in a window turned on its side as upright, no two controls over each
// other, and captions that stand out from their buttons.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "HomePanelWorld.h"
#include "ScreenRects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEffect.h"

namespace menu_layout_test {

using screen_rects::LayOut;
using screen_rects::RectOf;
using screen_rects::Window;

struct MenuLayout : testing::Test {
    MenuLayout() {
        world = std::make_unique<HomePanelWorld>(std::make_shared<engine::ScriptedHttpClient>(),
                                                 ScriptedHomeSettings());
        world->LogIn("u1a2b3c4d5e6f7a8", "CODE-123");
        world->Open();
    }
    ~MenuLayout() override {
        engine::Screen::SetResolution(engine::Screen::kDefaultWidth,
                                      engine::Screen::kDefaultHeight);
    }
    MenuLayout(const MenuLayout&) = delete;
    MenuLayout& operator=(const MenuLayout&) = delete;

    void Resize(Window window) {
        engine::Screen::SetResolution(window.width, window.height);
        world->Step();
    }
    [[nodiscard]] std::vector<std::pair<const char*, const engine::GameObject*>> Panels() const {
        const FirebaseRewardSystem& home = world->home();
        return {{"home", home.home_panel.get()},
                {"leaderboards", home.leaderboards_panel.get()},
                {"profile", home.profile_panel.get()},
                {"welcome", home.welcomePanel.get()}};
    }
    // Every text on screen and clear of the clock and the gems over every panel, and no two
    // cards or buttons partly over each other.
    void ExpectTidy(const screen_rects::ShownRects& rects, Window window) const {
        const FirebaseRewardSystem& home = world->home();
        screen_rects::ExpectTidy(rects, window,
                                 {{"clock", RectOf(*home.TimeTxt)},
                                  {"gems", RectOf(*home.pointsUITxt->transform()->parent())}});
    }

    std::unique_ptr<HomePanelWorld> world;
};

TEST_F(MenuLayout, EveryPanelFitsAndReadsAsLargeTurnedOnItsSideAsUpright) {
    for (const auto& [upright, turned] : screen_rects::kUprightAndTurned) {
        for (const auto& [name, panel] : Panels()) {
            SCOPED_TRACE(testing::Message()
                         << name << " at " << upright.width << "x" << upright.height);
            Resize(upright);
            const screen_rects::ShownRects portrait = LayOut(*panel);
            ExpectTidy(portrait, upright);
            Resize(turned);
            const screen_rects::ShownRects landscape = LayOut(*panel);
            ExpectTidy(landscape, turned);
            screen_rects::ExpectAsLarge(landscape, portrait);
        }
    }
}

TEST_F(MenuLayout, AWindowNarrowerThanTheTurnedLayoutStillShowsItWhole) {
    for (const Window window : {Window{1024, 768}, Window{1440, 1080}}) {
        for (const auto& [name, panel] : Panels()) {
            SCOPED_TRACE(testing::Message()
                         << name << " at " << window.width << "x" << window.height);
            Resize(window);
            ExpectTidy(LayOut(*panel), window);
        }
    }
}

// Relative luminance of a colour, as contrast ratios are reckoned.
float Luminance(const glm::vec4& color) {
    const auto linear = [](float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

TEST_F(MenuLayout, EveryCaptionStandsOutFromItsButton) {
    for (const auto& [name, panel] : Panels()) {
        for (const engine::Button* button : panel->GetComponentsInChildren<engine::Button>(true)) {
            SCOPED_TRACE(testing::Message() << name << " " << button->gameObject()->name());
            const engine::Transform* caption = button->transform()->Find("Caption");
            ASSERT_NE(caption, nullptr);
            const auto* text = caption->gameObject()->GetComponent<engine::Text>();
            EXPECT_EQ(text->fontStyle, engine::FontStyle::Bold);
            EXPECT_NE(caption->gameObject()->GetComponent<engine::Shadow>(), nullptr);
            // A grey face gets no help from its hue: its caption needs the contrast of body text.
            const glm::vec4 face = button->transform()
                                       ->Find("Face")
                                       ->gameObject()
                                       ->GetComponent<engine::Image>()
                                       ->color;
            const float hue =
                std::max({face.r, face.g, face.b}) - std::min({face.r, face.g, face.b});
            if (hue < 0.2f) {
                const float lighter = std::max(Luminance(face), Luminance(text->color));
                const float darker = std::min(Luminance(face), Luminance(text->color));
                EXPECT_GE((lighter + 0.05f) / (darker + 0.05f), 4.5f);
            }
        }
    }
}

}  // namespace menu_layout_test
