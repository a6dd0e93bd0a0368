#pragma once

#include <string>

#include "engine/ui/Image.h"

// The shapes the screens draw with, generated in code: rounded panels, discs, and the gem,
// key, heart and chest icons.
namespace sprites {

inline constexpr const char* kRounded = "UI/Rounded";
inline constexpr const char* kDisc = "UI/Disc";
inline constexpr const char* kGem = "UI/Gem";
inline constexpr const char* kKey = "UI/Key";
inline constexpr const char* kHeart = "UI/Heart";
inline constexpr const char* kChest = "UI/Chest";
inline constexpr const char* kChestOpen = "UI/ChestOpen";
inline constexpr const char* kStar = "UI/Star";

// Draws `image` with the sprite `name`; nothing for an empty name.
void Use(engine::Image& image, const std::string& name);

}  // namespace sprites
