#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class InputState;

// What the event system tells a control about the pointer (the mouse, or the finger that
// touched down first). Positions are screen pixels, origin bottom-left.
struct PointerEvent {
    glm::vec2 position{0.0f};
    // Movement since the previous frame.
    glm::vec2 delta{0.0f};
    // Where the current press started.
    glm::vec2 pressPosition{0.0f};
    // Wheel notches this frame (y > 0 scrolls up).
    glm::vec2 wheel{0.0f};
    // The screen the positions are on.
    glm::vec2 screenSize{0.0f};
};

// A behaviour the UI event system sends pointer, wheel and keyboard events to. The event
// system finds a control by walking up from the graphic under the pointer to the nearest live
// control that takes the kind of event; a control takes nothing unless it says so.
class UiControl : public Behaviour {
public:
    // Takes enter/exit, press, release and click.
    [[nodiscard]] virtual bool TakesPress() const { return false; }
    // Takes drags: a press that moves further than the drag threshold.
    [[nodiscard]] virtual bool TakesDrag() const { return false; }
    [[nodiscard]] virtual bool TakesWheel() const { return false; }
    // Keeps the keyboard focus once pressed (text fields).
    [[nodiscard]] virtual bool TakesFocus() const { return false; }

    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    // The press ended: released anywhere, or taken over by a drag.
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    // Released over the control that was pressed, after OnPointerUp.
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
    virtual void OnWheel(const PointerEvent& /*event*/) {}
    virtual void OnFocus() {}
    virtual void OnBlur() {}
    // Every frame while the control has the focus, after the pointer's events.
    virtual void OnFocusedUpdate(const InputState& /*input*/) {}

protected:
    UiControl() = default;

    // Joins the world's event system, so that a world with live controls always sends them
    // events. Controls that override it call it first.
    void OnEnable() override;
};

}  // namespace engine
