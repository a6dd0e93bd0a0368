/*
 * Keeps the chosen rating and paints the row to match it. A click on a heart only stores the
 * number; OnRateClicked acts on it later.
 */
#include "game/screens/RatePopup.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/AddressOpener.h"
#include "game/core/Utils.h"
#include "game/screens/StorePage.h"

namespace {

// Ratings above this open the store page.
constexpr int kThanksUpTo = 3;

}  // namespace

void RatePopup::OnStarClicked(int index) {
    starNumber = index;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) {
            continue;
        }
        if (engine::Transform* filled = stars[i]->transform()->GetChild(0); filled != nullptr) {
            // Positions count from 0 and ratings from 1, so a rating of 3 fills 0, 1 and 2 and
            // empties the rest.
            filled->gameObject()->SetActive(static_cast<int>(i) < index);
        }
    }
}

void RatePopup::OnRateClicked() {
    if (starNumber <= 0) {
        Utils::Toast("Click on the heart!");
    } else if (starNumber > kThanksUpTo) {
        engine::OpenAddress::Open(store_page::Address());
    } else {
        Utils::Toast("Thank you!");
    }
}

void RatePopup::Close() {}
