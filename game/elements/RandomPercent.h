#pragma once

#include <vector>

// A weighted draw of small integers: index i of the weights is held as many times as its
// weight, and a draw takes a random entry of all but the last one held.
class RandomPercent {
public:
    // Every index, repeated by its weight, in index order.
    std::vector<int> data;

    RandomPercent() = default;
    // Appends each index i `weights[i]` times (negative weights count as none).
    explicit RandomPercent(const std::vector<int>& weights);

    // data[random integer in [0, count - 1)]: the last entry comes only when it is the only
    // one. Throws std::logic_error on an empty draw.
    [[nodiscard]] int RandomValue() const;
};
