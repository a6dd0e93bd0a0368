#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/Sprite.h"

// The icons the screens draw, painted in code once per process and shared: gems, keys,
// hearts, chests (closed and open), the best-prize burst and a plain disc. Each is painted in
// its own colours on white-free ground, so images show it with a white colour; the heart,
// burst and disc are white, to be tinted by their image's colour.
namespace sprites {

enum class Icon { Gem, Key, Heart, Chest, ChestOpen, Burst, Disc, Skin };

[[nodiscard]] std::shared_ptr<const engine::Sprite> Get(Icon icon);

}  // namespace sprites
