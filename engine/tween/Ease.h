#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Shape of a tween's progress over time: In curves start slowly, Out curves end slowly, InOut
// curves do both. Back curves pull back past the start or overshoot the end by an amount set
// with the overshoot parameter; Bounce curves bounce off the end (or the start for In).
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// How far the back curves go past their ends unless told otherwise (about 10%).
inline constexpr float kDefaultOvershoot = 1.70158f;

// Number of curves, for walking the whole table.
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for a plain fraction `t` of the time (clamped to 0..1). Every curve gives
// exactly 0 at 0 and exactly 1 at 1; `overshoot` only shapes the back curves.
[[nodiscard]] float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot) noexcept;

// The curve's name as written in code ("OutBack").
[[nodiscard]] std::string_view EaseName(Ease ease) noexcept;

}  // namespace engine
