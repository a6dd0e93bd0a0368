#include "game/screens/Sprites.h"

namespace sprites {

void Use(engine::Image& image, const std::string& name) {
    if (!name.empty()) {
        image.sprite = name;
    }
}

}  // namespace sprites
