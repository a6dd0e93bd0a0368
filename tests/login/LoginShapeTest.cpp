// The login screen's panels in portrait and landscape windows: on screen, clear of the lines
// over every panel, and their text as large in a window turned on its side as upright.

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "LoginDevice.h"
#include "ScreenRects.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/ui/Text.h"

namespace {

using screen_rects::Placed;
using screen_rects::ShownRects;
using screen_rects::Window;

// What the canvas shows over every panel: its own lines (the title, the welcome and warning
// lines, the account lines), each a direct child of the canvas.
std::vector<Placed> CanvasLines(const engine::GameObject& canvas) {
    std::vector<Placed> lines;
    for (const engine::Text* text : canvas.GetComponentsInChildren<engine::Text>(true)) {
        if (text->transform()->parent() == canvas.transform()) {
            lines.push_back({text->gameObject()->name(), screen_rects::RectOf(*text)});
        }
    }
    return lines;
}

struct Shown {
    ShownRects lines;
    std::vector<ShownRects> panels;
};

struct LoginShape : testing::Test {
    LoginShape() : device(std::make_shared<engine::ScriptedHttpClient>(), ScriptedSettings()) {
        device.Launch();
    }
    ~LoginShape() override {
        engine::Screen::SetResolution(engine::Screen::kDefaultWidth,
                                      engine::Screen::kDefaultHeight);
    }

    // The address entry and the code entry open over the login panel; the access code shows
    // over all of them.
    std::vector<engine::GameObject*> Panels() const {
        RegistrationManager& registration = device.registration();
        return {registration.loginPanel.get(), registration.registerPanel.get(),
                registration.verificationPanel.get(), registration.showAccessCodePanel.get()};
    }

    Shown LayOut(Window window) {
        engine::Screen::SetResolution(window.width, window.height);
        device.Step();
        const engine::GameObject& canvas =
            *device.registration().loginPanel->transform()->parent()->gameObject();
        Shown shown;
        shown.lines.texts = CanvasLines(canvas);
        for (const engine::GameObject* panel : Panels()) {
            shown.panels.push_back(screen_rects::LayOut(*panel));
        }
        return shown;
    }

    LoginDevice device;
};

TEST_F(LoginShape, PanelsFitAndReadAsLargeTurnedOnTheirSideAsUpright) {
    for (const auto& [upright, turned] : screen_rects::kUprightAndTurned) {
        SCOPED_TRACE(testing::Message() << upright.width << "x" << upright.height);
        const Shown portrait = LayOut(upright);
        const Shown landscape = LayOut(turned);
        for (const auto& [shown, window] :
             {std::pair{&portrait, upright}, std::pair{&landscape, turned}}) {
            SCOPED_TRACE(testing::Message() << "in " << window.width << "x" << window.height);
            screen_rects::ExpectTidy(shown->lines, window);
            for (std::size_t i = 0; i < shown->panels.size(); ++i) {
                SCOPED_TRACE(Panels()[i]->name());
                // The access code's card stands over a shade that dims the lines below.
                const bool overAll = Panels()[i] == device.registration().showAccessCodePanel.get();
                screen_rects::ExpectTidy(shown->panels[i], window,
                                         overAll ? std::vector<Placed>{} : shown->lines.texts);
            }
        }
        screen_rects::ExpectAsLarge(landscape.lines, portrait.lines);
        for (std::size_t i = 0; i < portrait.panels.size(); ++i) {
            screen_rects::ExpectAsLarge(landscape.panels[i], portrait.panels[i]);
        }
    }
}

}  // namespace
