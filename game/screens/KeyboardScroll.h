#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

// The Up and Down arrow keys scroll scroll views by a step of their normalised position.
class KeyboardScroll : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ScrollRect>> scrollRect;
    // The step in normalised position (0 at the bottom, 1 at the top).
    float scrollSpeed = 0.1f;

    void ScrollUp();
    void ScrollDown();

    template <class V>
    void Fields(V& v) {
        v("scrollRect", scrollRect);
        v("scrollSpeed", scrollSpeed);
    }

protected:
    // Up wins when both arrows go down in one frame.
    void Update() override;

private:
    void ScrollBy(float step);
};
