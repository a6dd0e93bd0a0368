#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/Sprite.h"

// The pictures built into the game by name, painted in code once per process: "default logo",
// the profile picture of a user whose own cannot be had (a light figure on a blue disc). Null
// for any other name.
[[nodiscard]] std::shared_ptr<const engine::Sprite> BuiltInPicture(std::string_view name);
