#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// The login scene's look: a portrait layout of 540 x 960 canvas units, large rounded
// buttons, white outlined text on a deep blue ground. Positions are the centre of an element
// relative to the centre of its parent, y up.
namespace login_look {

inline constexpr glm::vec2 kCanvasSize{540.0f, 960.0f};
inline constexpr glm::vec4 kGround{0.16f, 0.20f, 0.45f, 1.0f};
inline constexpr glm::vec4 kCard{0.10f, 0.13f, 0.32f, 1.0f};
inline constexpr glm::vec4 kPrimary{1.0f, 0.60f, 0.16f, 1.0f};
inline constexpr glm::vec4 kSecondary{0.20f, 0.68f, 0.86f, 1.0f};
inline constexpr glm::vec4 kQuiet{0.36f, 0.40f, 0.62f, 1.0f};
inline constexpr glm::vec4 kField{0.97f, 0.97f, 1.0f, 1.0f};
inline constexpr glm::vec4 kFieldText{0.12f, 0.12f, 0.20f, 1.0f};
inline constexpr glm::vec4 kPlaceholder{0.55f, 0.56f, 0.64f, 1.0f};
inline constexpr glm::vec4 kLabel{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kOutline{0.05f, 0.06f, 0.16f, 0.9f};

// A child that fills its parent, tinted `colour` with rounded corners (none for a radius 0).
engine::GameObject* Panel(engine::GameObject& parent, std::string name, const glm::vec4& colour,
                          float cornerRadius = 0.0f);
// A rounded card of `size` at `centre`.
engine::GameObject* Card(engine::GameObject& parent, std::string name, glm::vec2 centre,
                         glm::vec2 size);
// An outlined label.
engine::Text* Label(engine::GameObject& parent, std::string name, std::string text, int fontSize,
                    glm::vec2 centre, glm::vec2 size, bool bold = false);
// A large rounded button with an outlined caption.
engine::Button* RoundButton(engine::GameObject& parent, std::string name, std::string caption,
                            glm::vec2 centre, glm::vec2 size, const glm::vec4& colour);
// A rounded one-line text field with its placeholder.
engine::InputField* Field(engine::GameObject& parent, std::string name, std::string placeholder,
                          glm::vec2 centre, glm::vec2 size, int characterLimit, int fontSize = 24);
// A rounded option list.
engine::Dropdown* Choice(engine::GameObject& parent, std::string name,
                         const std::vector<std::string>& options, glm::vec2 centre, glm::vec2 size);
// A check box with its label at its right; off.
engine::Toggle* CheckBox(engine::GameObject& parent, std::string name, std::string label,
                         glm::vec2 centre);
// A full-screen dimmed overlay with a caption in the middle; hidden.
engine::GameObject* Overlay(engine::GameObject& parent, std::string name, std::string caption,
                            engine::Text*& captionText);

}  // namespace login_look
