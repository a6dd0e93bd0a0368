/*
 * Throws from both element entry points, putting the kind given at construction into the message.
 */
#include "game/elements/UnimplementedElement.h"

#include <fmt/format.h>
#include <stdexcept>

void UnimplementedElement::Init() {
    throw std::logic_error(fmt::format("{}.Init is not implemented", kind_));
}

void UnimplementedElement::OnHit(engine::GameObject& /*collider*/) {
    throw std::logic_error(fmt::format("{}.OnHit is not implemented", kind_));
}
