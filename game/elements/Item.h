#pragma once

#include "game/elements/UnimplementedElement.h"

// An element kind without behaviour of its own; levels never place one.
class Item final : public UnimplementedElement {
public:
    Item() noexcept : UnimplementedElement("Item") {}
};
