#include "game/screens/PreviewViewport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

void PreviewViewport::Apply() {
    if (!camera || !area) {
        return;
    }
    const glm::vec2 screen = engine::Screen::size();
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    // A pixel more on every side: the frame around the area has soft edges and meets it between
    // pixels, which would leave the rows on its rim open to the scene behind; the camera clears
    // them in the frame's own colour.
    const engine::Rect placed = area->ScreenRect(screen);
    const engine::Rect shown{placed.x - 1.0f, placed.y - 1.0f, placed.width + 2.0f,
                             placed.height + 2.0f};
    camera->rect = {shown.x / screen.x, shown.y / screen.y, shown.width / screen.x,
                    shown.height / screen.y};
}
