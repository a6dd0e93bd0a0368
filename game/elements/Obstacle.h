#pragma once

#include "game/elements/UnimplementedElement.h"

// An element kind without behaviour of its own; levels never place one.
class Obstacle final : public UnimplementedElement {
public:
    Obstacle() noexcept : UnimplementedElement("Obstacle") {}
};
