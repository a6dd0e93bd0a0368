#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/UiControl.h"

namespace engine {

class World;
class InputState;

// Sends a world's pointer, wheel and keyboard to its UI controls, once a frame right after
// the input state is updated (before Update). The pointer is the mouse, or while fingers are
// down the one that touched down first.
//
// A press goes to the control under the pointer that takes presses; its release goes to the
// same control, and a click follows when the pointer is still over it. A press that moves
// further than the drag threshold becomes a drag of the nearest control that takes drags
// (a scroll view); when that is not the pressed control, the press ends without a click.
// Pressing also moves the keyboard focus: to the control that takes focus, or to nothing.
class UiEventSystem {
public:
    // Screen pixels a press must move to become a drag.
    static constexpr float kDragThreshold = 10.0f;

    // The world's event system, joined to its frame on first use. Controls call it when they
    // become live, so that a world with controls always has one.
    static UiEventSystem& Install(World& world);

    // The control with the keyboard focus, or null.
    [[nodiscard]] UiControl* focused() const { return focused_.get(); }
    // Moves the focus (null clears it): the old control is told first.
    void SetFocus(UiControl* control);

private:
    struct Pointer {
        PointerEvent event;
        bool down = false;
        bool up = false;
        // The press ended without a release (a finger taken away by the system).
        bool canceled = false;
        bool touch = false;
    };

    void Frame(World& world, const InputState& input);
    Pointer ReadPointer(const InputState& input);
    void Hover(UiControl* under);
    void Press(UiControl* pressTarget, UiControl* focusTarget, UiControl* dragTarget);
    void Move();
    void Release(UiControl* pressTarget);

    Pointer pointer_;
    glm::vec2 lastPosition_{0.0f};
    // The finger being followed, or -1 for the mouse.
    int finger_ = -1;
    Ref<UiControl> hovered_;
    Ref<UiControl> pressed_;
    Ref<UiControl> dragCandidate_;
    Ref<UiControl> dragging_;
    Ref<UiControl> focused_;
    bool pressing_ = false;
};

}  // namespace engine
