#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::View() const {
    RectTransform* view = viewport.get();
    return view != nullptr ? view : GetComponent<RectTransform>();
}

ScrollRect::Travel ScrollRect::TravelAlong(int axis) const {
    const RectTransform* moving = content.get();
    const RectTransform* view = View();
    if (moving == nullptr || view == nullptr) {
        return {};
    }
    const glm::vec2 screen = Screen::size();
    const Rect contentRect = moving->GetWorldRect(screen);
    const Rect viewRect = view->GetWorldRect(screen);
    const auto i = static_cast<glm::length_t>(axis);
    const float range = contentRect.size()[i] - viewRect.size()[i];
    // Vertically position 0 is the content's bottom edge on the view's; horizontally it is
    // the left edge on the view's.
    const float offset =
        axis == 1 ? viewRect.min().y - contentRect.min().y : viewRect.min().x - contentRect.min().x;
    return {range, offset};
}

float ScrollRect::Position(int axis) const {
    const Travel travel = TravelAlong(axis);
    if (travel.range <= 0.0f) {
        return travel.offset > 0.0f ? 1.0f : 0.0f;
    }
    return std::clamp(travel.offset / travel.range, 0.0f, 1.0f);
}

float ScrollRect::verticalNormalizedPosition() const {
    return Position(1);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return Position(0);
}

bool ScrollRect::MoveTo(int axis, float position) {
    const Travel travel = TravelAlong(axis);
    RectTransform* moving = content.get();
    if (moving == nullptr || travel.range <= 0.0f) {
        return false;
    }
    // Not a number stays where it is.
    if (!(position == position)) {
        return false;
    }
    const float wanted = std::clamp(position, 0.0f, 1.0f) * travel.range;
    // A larger offset means the content sits further down (or left) of the view.
    const float move = travel.offset - wanted;
    // One unit of anchored position is one canvas unit while the viewport is not scaled.
    moving->anchoredPosition[static_cast<glm::length_t>(axis)] += move;
    return move != 0.0f;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    if (MoveTo(1, position)) {
        onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
    }
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    if (MoveTo(0, position)) {
        onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
    }
}

void ScrollRect::MoveBy(glm::vec2 units) {
    bool moved = false;
    for (int axis = 0; axis < 2; ++axis) {
        const bool enabled = axis == 0 ? horizontal : vertical;
        const Travel travel = TravelAlong(axis);
        const float along = units[static_cast<glm::length_t>(axis)];
        if (!enabled || travel.range <= 0.0f || along == 0.0f) {
            continue;
        }
        // Content moving up (or right) brings the position towards 0.
        moved |= MoveTo(axis, (travel.offset - along) / travel.range);
    }
    if (moved) {
        onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
    }
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    const RectTransform* view = View();
    const Canvas* canvas = view != nullptr ? view->canvas() : nullptr;
    const float scale = canvas != nullptr ? canvas->ScaleFactor(event.screenSize) : 1.0f;
    MoveBy(event.delta / scale);
}

void ScrollRect::OnWheel(const PointerEvent& event) {
    // The wheel turned up shows what is above (the content moves down), turned right what is
    // on the right (the content moves left).
    MoveBy(-event.wheel * scrollSensitivity);
}

}  // namespace engine
