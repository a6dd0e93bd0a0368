#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Keys of a keyboard that the game and its text fields read. The platform layer maps its
// own key codes to these and drops the rest.
// clang-format off
enum class Key : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Return, Escape, Backspace, Tab, Delete, Home, End,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl,
};
// clang-format on

// How many keys there are; every Key is below this.
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::RightControl) + 1;

// Pointer buttons: 0 is the primary (left) button, 1 the secondary (right), 2 the middle.
inline constexpr int kMouseButtonCount = 3;

}  // namespace engine
