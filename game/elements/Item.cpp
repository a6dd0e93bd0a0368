/*
 * Both callbacks throw std::logic_error, so calling either one raises an error.
 */
#include "game/elements/Item.h"

#include <stdexcept>

void Item::Init() {
    throw std::logic_error("Item.Init is not implemented");
}

void Item::OnHit(engine::GameObject& /*collider*/) {
    throw std::logic_error("Item.OnHit is not implemented");
}
