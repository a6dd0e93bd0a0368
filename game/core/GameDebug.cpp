/*
 * Draws a frame-time readout and turns button presses into level jumps. Update maintains the
 * smoothed time that OnDebugGui formats, and the rectangles are worked out from the screen size on
 * each draw, so they follow a resize.
 */
#include "game/core/GameDebug.h"

#include <algorithm>
#include <fmt/format.h>

#include <glm/vec4.hpp>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "game/core/Profile.h"
#include "game/core/SceneID.h"
#include "game/core/SceneMaster.h"

namespace {

// Dark blue, readable over the sky and the road.
constexpr glm::vec4 kLabelColor{0.0f, 0.0f, 0.5f, 1.0f};

// Stores `level` as the saved level and plays it from the start.
void JumpToLevel(int level) {
    Profile& profile = *Profile::Instance();
    profile.SetLevel(level);
    profile.RequestSave();
    // The reload comes last, so the new level is already stored when it is requested.
    SceneMaster::Instance()->ReloadScene(SceneID::Gameplay);
}

}  // namespace

std::string GameDebug::FormatFrameTime(float frameTime) {
    const double seconds = static_cast<double>(frameTime);
    const double fps = seconds > 0.0 ? 1.0 / seconds : 0.0;
    return fmt::format("{:.1f} ms ({:.0f} fps)", seconds * 1000.0, fps);
}

engine::DebugRect GameDebug::LabelRect() {
    // Integer division: the row is a whole number of pixels high.
    const int height = engine::Screen::height() / 50;
    // A 1920 by 1080 screen gives a row 1920 wide and 21 high.
    return {0.0f, 0.0f, static_cast<float>(engine::Screen::width()), static_cast<float>(height)};
}

// On a 1920 by 1080 screen the corner is at 1770, 1010.
engine::DebugRect GameDebug::NextButtonRect() {
    return {static_cast<float>(engine::Screen::width()) - BUTTON_WIDTH,
            static_cast<float>(engine::Screen::height()) - BUTTON_HEIGHT, BUTTON_WIDTH,
            BUTTON_HEIGHT};
}

engine::DebugRect GameDebug::PrevButtonRect() {
    return {0.0f, static_cast<float>(engine::Screen::height()) - BUTTON_HEIGHT, BUTTON_WIDTH,
            BUTTON_HEIGHT};
}

void GameDebug::Update() {
    // From 0, steady frames of 0.02 s give 0.002, then 0.0038, closing in on 0.02. The step is per
    // frame, so the readout settles sooner at high frame rates.
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
}

void GameDebug::OnDebugGui() {
    // The font size uses the same division as LabelRect, so text and row scale together.
    const engine::DebugTextStyle labelStyle{engine::Screen::height() / 50, kLabelColor};
    engine::DebugGui::Label(LabelRect(), FormatFrameTime(deltaTime), labelStyle);

    engine::DebugTextStyle buttonStyle;
    buttonStyle.fontSize = BUTTON_FONT_SIZE;
    if (engine::DebugGui::Button(NextButtonRect(), "Next", buttonStyle)) {
        JumpToLevel(Profile::Instance()->Level() + 1);
    }
    if (engine::DebugGui::Button(PrevButtonRect(), "Prev", buttonStyle)) {
        // At level 1 this gives max(0, 1) = 1, so the button restarts level 1.
        JumpToLevel(std::max(Profile::Instance()->Level() - 1, 1));
    }
}
