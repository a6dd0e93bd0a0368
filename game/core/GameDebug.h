#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/debug/DebugGui.h"

// The debug overlay: a frame-time readout at the top left, and buttons at the bottom corners
// that jump to the next ("Next") or previous ("Prev", never below level 1) level by changing
// the saved level and reloading the Gameplay scene.
class GameDebug : public engine::Behaviour {
public:
    // Width and height of each button, in pixels.
    static constexpr float BUTTON_WIDTH = 150.0f;
    static constexpr float BUTTON_HEIGHT = 70.0f;
    static constexpr int BUTTON_FONT_SIZE = 50;

    // The smoothed unscaled frame time, in seconds.
    float deltaTime = 0.0f;

    // The readout of a smoothed frame time: "16.7 ms (60 fps)". A frame time that is not
    // positive yet reads as 0 fps.
    [[nodiscard]] static std::string FormatFrameTime(float frameTime);
    // The overlay's layout for the current screen, in overlay coordinates.
    [[nodiscard]] static engine::DebugRect LabelRect();
    [[nodiscard]] static engine::DebugRect NextButtonRect();
    [[nodiscard]] static engine::DebugRect PrevButtonRect();

    template <class V>
    void Fields(V& v) {
        v("deltaTime", deltaTime);
    }

protected:
    // Moves deltaTime a tenth of the way toward this frame's unscaled frame time.
    void Update() override;
    // Draws the readout and the two buttons, and acts on a button pressed this frame.
    void OnDebugGui() override;
};
