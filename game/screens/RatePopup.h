#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The rate-the-game prompt: a row of stars (hearts on screen) whose first child is the
// filled look. A high rating opens the store page, a low one thanks the player.
class RatePopup {
public:
    // Left to right.
    std::vector<engine::Ref<engine::Image>> stars;
    // The chosen rating: the number of filled stars.
    int starNumber = 0;

    // Fills the first `index` stars.
    void OnStarClicked(int index);
    // No rating: "Click on the heart!"; 4 or more: the store page; otherwise "Thank you!".
    void OnRateClicked();
    // Does nothing; whoever shows the prompt hides it.
    void Close();
};
