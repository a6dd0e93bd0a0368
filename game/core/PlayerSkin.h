#pragma once

// The skins a player can wear; the save file keeps them as these numbers.
enum class PlayerSkin : int {
    Default = 0,
    Boxer = 1,
    Thief = 2,
    Chef = 3,
    Cyclist = 4,
    Mime = 5,
    Janitor = 6,
};
