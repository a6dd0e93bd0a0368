#pragma once

#include <glm/vec4.hpp>

// The colours every screen is drawn in, so the screens read as one game.
namespace palette {

// Panels and cards.
inline constexpr glm::vec4 kPanel{0.16f, 0.18f, 0.36f, 0.94f};
inline constexpr glm::vec4 kPanelEdge{0.36f, 0.42f, 0.78f, 1.0f};
inline constexpr glm::vec4 kCard{0.25f, 0.29f, 0.55f, 1.0f};
// Screens that cover the level entirely.
inline constexpr glm::vec4 kBackdrop{0.16f, 0.18f, 0.36f, 1.0f};
inline constexpr glm::vec4 kShade{0.05f, 0.06f, 0.16f, 0.55f};
// Buttons: the main action, the rewarded actions, the quiet ones.
inline constexpr glm::vec4 kGreen{0.30f, 0.80f, 0.36f, 1.0f};
inline constexpr glm::vec4 kOrange{1.0f, 0.62f, 0.16f, 1.0f};
inline constexpr glm::vec4 kBlue{0.26f, 0.56f, 0.98f, 1.0f};
inline constexpr glm::vec4 kPink{0.95f, 0.36f, 0.56f, 1.0f};
inline constexpr glm::vec4 kGrey{0.40f, 0.42f, 0.52f, 1.0f};
// Icons and accents.
inline constexpr glm::vec4 kGem{0.36f, 0.90f, 0.96f, 1.0f};
inline constexpr glm::vec4 kGemDeep{0.12f, 0.55f, 0.86f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.82f, 0.22f, 1.0f};
inline constexpr glm::vec4 kGoldDeep{0.80f, 0.52f, 0.10f, 1.0f};
inline constexpr glm::vec4 kWood{0.62f, 0.38f, 0.20f, 1.0f};
inline constexpr glm::vec4 kWoodDeep{0.42f, 0.24f, 0.12f, 1.0f};
inline constexpr glm::vec4 kHeart{0.98f, 0.30f, 0.40f, 1.0f};
// Text.
inline constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kTextDim{0.78f, 0.82f, 0.95f, 1.0f};
inline constexpr glm::vec4 kWin{1.0f, 0.86f, 0.26f, 1.0f};
inline constexpr glm::vec4 kLose{1.0f, 0.45f, 0.42f, 1.0f};

}  // namespace palette
