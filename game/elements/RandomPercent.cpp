/*
 * Expands weights into a flat list of indices, so a uniform pick by position becomes a weighted
 * pick.
 */
#include "game/elements/RandomPercent.h"

#include <cstddef>
#include <stdexcept>

#include "engine/random/Random.h"

RandomPercent::RandomPercent(const std::vector<int>& weights) {
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Weights {2, 0, 1} give data {0, 0, 2}: index 1 is absent.
        for (int n = 0; n < weights[i]; ++n) {
            data.push_back(static_cast<int>(i));
        }
    }
}

int RandomPercent::RandomValue() const {
    if (data.empty()) {
        throw std::logic_error("RandomPercent: a draw from no weights");
    }
    const int count = static_cast<int>(data.size());
    return data[static_cast<std::size_t>(engine::Random::Range(0, count - 1))];
}
