/*
 * Turns each frame's mouse or touch input into calls on controls. Frame reads one pointer, finds
 * the graphic under it and walks up from there to the control that takes each kind of event. It
 * then handles hover, press, movement, wheel, release and focus in that order, so a button that
 * goes down and up within one frame still gives a full click. The pressed, dragged, hovered and
 * focused controls are remembered between frames and checked for being live before most calls.
 */
#include "engine/ui/UiEventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRaycast.h"

namespace engine {
namespace {

// The nearest live control on `from` or above it that `takes` accepts.
template <class Takes>
UiControl* Nearest(GameObject* from, Takes takes) {
    // A control that refuses the kind of event does not stop the walk, so a button inside a scroll
    // view can take the press while the scroll view takes the drag.
    for (GameObject* at = from; at != nullptr;) {
        for (UiControl* control : at->GetComponents<UiControl>()) {
            if (control->isActiveAndEnabled() && takes(*control)) {
                return control;
            }
        }
        const Transform* parent = at->transform()->parent();
        at = parent != nullptr ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

bool Live(const UiControl* control) {
    return control != nullptr && control->isActiveAndEnabled();
}

}  // namespace

UiEventSystem& UiEventSystem::Install(World& world) {
    struct Holder {
        UiEventSystem system;
        bool installed = false;
    };
    // There is one holder per world, and its flag keeps the hook from being added again each time
    // a control is enabled.
    Holder& holder = world.Statics<Holder>();
    if (!holder.installed) {
        holder.installed = true;
        // Input's own hook is added first, so the state is this frame's when ours runs.
        const InputState& input = Input::Install(world);
        // The statics live as long as the world, and its hooks never run after that.
        world.AddFrameHook(FramePhase::Input,
                           [&holder, &world, &input] { holder.system.Frame(world, input); });
    }
    return holder.system;
}

void UiEventSystem::SetFocus(UiControl* control) {
    UiControl* old = focused_.get();
    if (old == control) {
        return;
    }
    // Stored before the handlers run, so a handler that asks for the same focus again returns at
    // the test above.
    focused_ = control;
    if (old != nullptr) {
        old->OnBlur();
    }
    if (control != nullptr) {
        control->OnFocus();
    }
}

UiEventSystem::Pointer UiEventSystem::ReadPointer(const InputState& input) {
    Pointer pointer;
    pointer.event.screenSize = Screen::size();
    pointer.event.wheel = input.wheelDelta();
    // The pointer is rebuilt every frame, so the start of the press has to be carried over.
    pointer.event.pressPosition = pointer_.event.pressPosition;
    // A new finger is followed only when no other finger or mouse press is in progress; further
    // fingers are ignored until then.
    if (finger_ < 0 && !pressing_) {
        for (const Touch& touch : input.touches()) {
            if (touch.phase == TouchPhase::Began) {
                finger_ = touch.fingerId;
                break;
            }
        }
    }
    if (finger_ >= 0) {
        pointer.touch = true;
        const Touch* touch = input.FindTouch(finger_);
        // A followed touch that has vanished stays at its last known place and counts as
        // cancelled, which ends the press without a click.
        pointer.event.position = touch != nullptr ? touch->position : lastPosition_;
        pointer.down = touch != nullptr && touch->phase == TouchPhase::Began;
        pointer.canceled = touch == nullptr || touch->phase == TouchPhase::Canceled;
        // A missing touch has already set canceled, so the null pointer is not read here.
        pointer.up = pointer.canceled || touch->phase == TouchPhase::Ended;
        if (pointer.up) {
            finger_ = -1;
        }
    } else {
        pointer.event.position = input.pointerPosition();
        pointer.down = input.GetMouseButtonDown(0);
        pointer.up = input.GetMouseButtonUp(0);
    }
    // A finger can land far from the last position: from (100, 100) to (500, 300) would otherwise
    // report a movement of (400, 200).
    pointer.event.delta = pointer.down ? glm::vec2(0.0f) : pointer.event.position - lastPosition_;
    return pointer;
}

void UiEventSystem::Frame(World& world, const InputState& input) {
    pointer_ = ReadPointer(input);
    const PointerEvent& event = pointer_.event;
    Graphic* hit = UiRaycast(world, event.position, event.screenSize);
    GameObject* under = hit != nullptr ? hit->gameObject() : nullptr;
    UiControl* pressTarget = Nearest(under, [](const UiControl& c) { return c.TakesPress(); });

    // A finger hovers only while it is down.
    Hover(pointer_.touch && !pointer_.down && !pressing_ ? nullptr : pressTarget);
    if (pointer_.down) {
        Press(pressTarget, Nearest(under, [](const UiControl& c) { return c.TakesFocus(); }),
              Nearest(under, [](const UiControl& c) { return c.TakesDrag(); }));
    }
    if (pressing_) {
        Move();
    }
    if (event.wheel != glm::vec2(0.0f)) {
        if (UiControl* target = Nearest(under, [](const UiControl& c) { return c.TakesWheel(); })) {
            target->OnWheel(event);
        }
    }
    if (pointer_.up && pressing_) {
        Release(pressTarget);
    }
    // Runs after the release, so a tapped control gets its click before its exit.
    if (pointer_.touch && pointer_.up) {
        Hover(nullptr);
    }
    if (UiControl* control = focused_.get(); control != nullptr && !Live(control)) {
        // Cleared directly and not through SetFocus, so a control that is no longer live gets no
        // OnBlur.
        focused_.Reset();
    }
    if (UiControl* control = focused_.get()) {
        control->OnFocusedUpdate(input);
    }
    // Kept for the next frame's delta and for a touch that vanishes.
    lastPosition_ = event.position;
}

void UiEventSystem::Hover(UiControl* under) {
    UiControl* old = hovered_.get();
    if (old == under) {
        return;
    }
    hovered_ = under;
    if (Live(old)) {
        old->OnPointerExit();
    }
    if (under != nullptr) {
        under->OnPointerEnter();
    }
}

void UiEventSystem::Press(UiControl* pressTarget, UiControl* focusTarget, UiControl* dragTarget) {
    pressing_ = true;
    pointer_.event.pressPosition = pointer_.event.position;
    pressed_ = pressTarget;
    dragCandidate_ = dragTarget;
    dragging_.Reset();
    // A press where nothing takes focus passes null, which takes the focus from the control that
    // had it.
    SetFocus(focusTarget);
    // Checked after the focus change, whose handlers may have disabled the target.
    if (Live(pressTarget)) {
        pressTarget->OnPointerDown(pointer_.event);
    }
}

void UiEventSystem::Move() {
    const PointerEvent& event = pointer_.event;
    UiControl* candidate = dragCandidate_.get();
    if (!dragging_ && Live(candidate) &&
        glm::distance(event.position, event.pressPosition) >= kDragThreshold) {
        // The drag starts once per press. OnDrag can follow in the same frame, but with this
        // frame's delta only, so earlier movement below the threshold is not reported.
        dragging_ = candidate;
        candidate->OnBeginDrag(event);
        // Another control's press ends here and can no longer become a click. A control that takes
        // both press and drag keeps its press and can still be clicked on release.
        if (UiControl* pressed = pressed_.get(); pressed != nullptr && pressed != candidate) {
            pressed_.Reset();
            if (Live(pressed)) {
                pressed->OnPointerUp(event);
            }
        }
    }
    if (UiControl* dragging = dragging_.get(); Live(dragging) && event.delta != glm::vec2(0.0f)) {
        dragging->OnDrag(event);
    }
}

void UiEventSystem::Release(UiControl* pressTarget) {
    const PointerEvent& event = pointer_.event;
    pressing_ = false;
    UiControl* pressed = pressed_.get();
    UiControl* dragging = dragging_.get();
    // The press is cleared before any handler runs, so none of it carries over to the next one.
    pressed_.Reset();
    dragging_.Reset();
    dragCandidate_.Reset();
    if (Live(pressed)) {
        pressed->OnPointerUp(event);
        // A click needs the pointer to be back over the pressed control, and OnPointerUp may have
        // disabled that control, so it is checked again.
        if (!pointer_.canceled && pressTarget == pressed && Live(pressed)) {
            pressed->OnPointerClick(event);
        }
    }
    if (Live(dragging)) {
        dragging->OnEndDrag(event);
    }
}

}  // namespace engine
