#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class World;

// A rectangle of the debug overlay, in screen pixels with the origin at the top left and y
// growing downwards (the way overlay layouts are written).
struct DebugRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // Left and top edges inside, right and bottom edges outside.
    [[nodiscard]] bool Contains(glm::vec2 point) const noexcept;
};

// The pointer as the overlay sees it for one frame: its position in engine screen pixels
// (origin bottom-left, y up, as Input::mousePosition gives it) and whether the primary
// button went down this frame.
struct DebugPointer {
    glm::vec2 screenPosition{0.0f};
    bool pressedThisFrame = false;
};

// How a label or button text is drawn. A font size of 0 leaves the size to the renderer.
struct DebugTextStyle {
    int fontSize = 0;
    glm::vec4 textColor{1.0f};
};

// What an overlay call asked to draw.
enum class DebugDrawKind { Label, Button };

// One entry of the overlay's draw list, drawn later by the renderer in list order.
struct DebugDrawCommand {
    DebugDrawKind kind = DebugDrawKind::Label;
    DebugRect rect;
    std::string text;
    DebugTextStyle style;
    // For buttons: this button took the frame's click.
    bool clicked = false;
};

// A minimal immediate-mode debug GUI. Each frame the overlay pass begins with the pointer of
// the frame, behaviours call Label and Button from their OnDebugGui, and the calls are kept
// as a draw list of the current world until the next pass. A press belongs to the first
// button, in call order, whose rect holds the pointer: one press acts once.
class DebugGui {
public:
    // Starts a pass: clears the draw list and takes the pointer of this frame.
    static void BeginFrame(const DebugPointer& pointer);
    // One whole pass over `world`: BeginFrame, then every live behaviour's OnDebugGui.
    // Returns the draw list.
    static const std::vector<DebugDrawCommand>& Draw(World& world, const DebugPointer& pointer);

    static void Label(const DebugRect& rect, std::string_view text,
                      const DebugTextStyle& style = {});
    // True when the pointer went down inside `rect` this frame and no earlier button of the
    // pass took that press.
    static bool Button(const DebugRect& rect, std::string_view text,
                       const DebugTextStyle& style = {});

    // The calls of the last pass, in call order.
    [[nodiscard]] static const std::vector<DebugDrawCommand>& drawList();
    // The pointer position of the pass in overlay coordinates (origin top-left, y down).
    [[nodiscard]] static glm::vec2 pointerPosition();
};

}  // namespace engine
