#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/ShapeLayout.h"
#include "game/screens/Sprites.h"

// The pieces the screens are built from, in canvas units of a 1080 × 1920 portrait layout.
namespace widgets {

// Where an element hangs in its parent: fractions of the parent's rectangle.
namespace anchor {
inline constexpr glm::vec2 kCenter{0.5f, 0.5f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
}  // namespace anchor

// A plain object under `parent`.
engine::GameObject* Child(engine::Transform& parent, const std::string& name);
// A screen's canvas on the UI layer, drawn over the gameplay HUD, scaled by the screen's
// shorter side.
engine::Transform& AddCanvas(engine::Transform& roots, int sortingOrder);
// A screen's canvas like AddCanvas's whose elements take their own places in a landscape
// window (see ShapeLayout); the caller lists them in the returned layout.
ShapeLayout& AddShapedCanvas(engine::Transform& roots, int sortingOrder);
// An element of `size` whose pivot sits at `position` from `anchor` of the parent.
engine::RectTransform* AddRect(engine::Transform& parent, const std::string& name,
                               const glm::vec2& anchor, const glm::vec2& position,
                               const glm::vec2& size);
// An element stretched over its whole parent.
engine::RectTransform* AddFill(engine::Transform& parent, const std::string& name);
// A coloured rectangle, its corners rounded by `cornerRadius`, that lets the pointer through.
engine::Image* AddImage(engine::Transform& parent, const std::string& name, const glm::vec2& anchor,
                        const glm::vec2& position, const glm::vec2& size, const glm::vec4& color,
                        float cornerRadius = 0.0f);
// One of the painted icons, tinted by `color`, that lets the pointer through.
engine::Image* AddIcon(engine::Transform& parent, const std::string& name, const glm::vec2& anchor,
                       const glm::vec2& position, const glm::vec2& size, sprites::Icon icon,
                       const glm::vec4& color = glm::vec4(1.0f));
// A rounded panel with a darker rim below it; it takes the pointer, so taps on it do not
// reach the game area.
engine::Image* AddPanel(engine::Transform& parent, const std::string& name, const glm::vec2& anchor,
                        const glm::vec2& position, const glm::vec2& size, const glm::vec4& color);
// Lists `panel` (made by AddPanel) and its rim in `layout` at `position` and `size` (zero keeps
// the panel's size) in a landscape window.
void PlacePanel(ShapeLayout& layout, const engine::Image& panel, const glm::vec2& position,
                const glm::vec2& size = glm::vec2{0.0f});
// A label.
engine::Text* AddLabel(engine::Transform& parent, const std::string& name, const glm::vec2& anchor,
                       const glm::vec2& position, const glm::vec2& size, const std::string& text,
                       int fontSize, const glm::vec4& color = glm::vec4(1.0f),
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A large rounded button with a rim, its caption and a pressed look.
engine::Button* AddButton(engine::Transform& parent, const std::string& name,
                          const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size,
                          const glm::vec4& color, const std::string& caption, int fontSize);
// The caption of a button made by AddButton.
engine::Text* CaptionOf(const engine::Button& button);

// Icons centred at `position`, `size` across.
engine::Image* AddGemIcon(engine::Transform& parent, const glm::vec2& anchor,
                          const glm::vec2& position, float size);
engine::Image* AddKeyIcon(engine::Transform& parent, const std::string& name,
                          const glm::vec2& anchor, const glm::vec2& position, float size);
// A pill with a gem icon and the coin label, whose text pops when it changes.
engine::Text* AddCoinCounter(engine::Transform& parent, const glm::vec2& anchor,
                             const glm::vec2& position);

// A camera that draws the UI layer's 3D previews into the screen area of `area`, cleared to
// `background`, from `eye` looking back along -z at a model placed at `target`.
engine::Camera* AddPreviewCamera(engine::Transform& roots, const std::string& name,
                                 engine::RectTransform& area, const glm::vec3& target,
                                 float distance, const glm::vec4& background);

}  // namespace widgets

namespace widgets {

// A rectangle of `color` from `outer` with the rectangle `window` left open (both centred at
// their positions from the parent's centre), so a preview camera drawn below the user
// interface shows through the hole.
void AddFrameAround(engine::Transform& parent, const std::string& name,
                    const glm::vec2& outerCenter, const glm::vec2& outerSize,
                    const glm::vec2& windowCenter, const glm::vec2& windowSize,
                    const glm::vec4& color);
// Lists the frame AddFrameAround made under `parent` in `layout`, around the window at
// `windowCenter` in a landscape window.
void PlaceFrameAround(ShapeLayout& layout, const engine::Transform& parent, const std::string& name,
                      const glm::vec2& outerCenter, const glm::vec2& outerSize,
                      const glm::vec2& windowCenter, const glm::vec2& windowSize);

}  // namespace widgets
