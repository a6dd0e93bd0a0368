/*
 * Turns overlay calls into a list of draw commands kept in the current world's statics; no pixels
 * are drawn here. A pass resets that state, lets the world's behaviours make their calls, then
 * returns the list. Button hit-tests while it is called, so call order decides which one gets a
 * press.
 */
#include "engine/debug/DebugGui.h"

#include <string>

#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// The overlay state of one world.
struct DebugGuiState {
    std::vector<DebugDrawCommand> drawList;
    glm::vec2 pointer{0.0f};
    // A press this frame that no button has taken yet.
    bool pressPending = false;
};

DebugGuiState& State() {
    return World::Require().Statics<DebugGuiState>();
}

}  // namespace

bool DebugRect::Contains(glm::vec2 point) const noexcept {
    // Of two rects meeting at x = 100, only the right one holds a point there.
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

// With a screen height of 600, a pointer at y 580 lands at overlay y 20.
void DebugGui::BeginFrame(const DebugPointer& pointer) {
    DebugGuiState& state = State();
    state.drawList.clear();
    // Screen pixels count rows from the bottom; the overlay counts them from the top.
    state.pointer = {pointer.screenPosition.x,
                     static_cast<float>(Screen::height()) - pointer.screenPosition.y};
    // Overwrites a press left untaken by the previous pass, so it cannot fire late.
    state.pressPending = pointer.pressedThisFrame;
}

const std::vector<DebugDrawCommand>& DebugGui::Draw(World& world, const DebugPointer& pointer) {
    BeginFrame(pointer);
    world.DrawDebugGui();
    return State().drawList;
}

void DebugGui::Label(const DebugRect& rect, std::string_view text, const DebugTextStyle& style) {
    // Copies the text, because the list is read after the caller's view may be gone.
    State().drawList.push_back({DebugDrawKind::Label, rect, std::string(text), style, false});
}

bool DebugGui::Button(const DebugRect& rect, std::string_view text, const DebugTextStyle& style) {
    DebugGuiState& state = State();
    const bool clicked = state.pressPending && rect.Contains(state.pointer);
    if (clicked) {
        state.pressPending = false;
    }
    state.drawList.push_back({DebugDrawKind::Button, rect, std::string(text), style, clicked});
    return clicked;
}

const std::vector<DebugDrawCommand>& DebugGui::drawList() {
    return State().drawList;
}

glm::vec2 DebugGui::pointerPosition() {
    return State().pointer;
}

}  // namespace engine
