#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A view onto content larger than itself: dragging or the wheel moves the content inside the
// viewport, never past its ends. Put a RectMask on the viewport to clip the content to it.
//
// The normalised positions say where the view is: vertically 0 shows the bottom of the
// content and 1 its top; horizontally 0 its left and 1 its right. Content that fits the view
// does not move.
class ScrollRect : public UiControl {
public:
    // The element that moves; a child of the viewport.
    Ref<RectTransform> content;
    // The element the content is seen through; the scroll view's own when empty.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    // Canvas units the content moves per wheel notch.
    float scrollSensitivity = 60.0f;
    // Called with the normalised position after every move.
    UiEvent<glm::vec2> onValueChanged;

    [[nodiscard]] float verticalNormalizedPosition() const;
    [[nodiscard]] float horizontalNormalizedPosition() const;
    // Values outside 0..1 are taken as the nearer end.
    void SetVerticalNormalizedPosition(float position);
    void SetHorizontalNormalizedPosition(float position);

    [[nodiscard]] bool TakesDrag() const override { return true; }
    [[nodiscard]] bool TakesWheel() const override { return true; }
    void OnDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

    template <class V>
    void Fields(V& v) {
        v("content", content);
        v("viewport", viewport);
        v("horizontal", horizontal);
        v("vertical", vertical);
        v("scrollSensitivity", scrollSensitivity);
        v("onValueChanged", onValueChanged);
    }

private:
    // How far the content can travel along an axis (0 x, 1 y) in canvas units, and how far
    // it has travelled from the position 0 end.
    struct Travel {
        float range = 0.0f;
        float offset = 0.0f;
    };
    [[nodiscard]] Travel TravelAlong(int axis) const;
    [[nodiscard]] float Position(int axis) const;
    // Moves the content to a normalised position along an axis; false when it cannot move.
    bool MoveTo(int axis, float position);
    // Moves the content by canvas units along both axes (as far as it can go).
    void MoveBy(glm::vec2 units);
    [[nodiscard]] RectTransform* View() const;
};

}  // namespace engine
