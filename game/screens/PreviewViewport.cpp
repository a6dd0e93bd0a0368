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
    const engine::Rect shown = area->ScreenRect(screen);
    camera->rect = {shown.x / screen.x, shown.y / screen.y, shown.width / screen.x,
                    shown.height / screen.y};
}
