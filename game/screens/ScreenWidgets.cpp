/*
 * Builds the screens' interface elements in layers: an object on the UI layer, a rectangle on it,
 * then an image or a label, from which panels, buttons and counters are composed. The order of
 * creation sets what is drawn on top, so rims and backs are made first. PlacePanel,
 * PlaceFrameAround and CaptionOf find parts again by the names given at creation, so those names
 * tie the functions together. Canvas y grows upward, so a negative offset moves a part down.
 */
#include "game/screens/ScreenWidgets.h"

#include <fmt/format.h>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ShorterSideScaler.h"
#include "engine/ui/TextEffect.h"
#include "game/core/GameConstanst.h"
#include "game/loop/CounterPop.h"
#include "game/screens/Palette.h"
#include "game/screens/PreviewViewport.h"

namespace widgets {

namespace {

// How far a rim shows below a panel or button, and how round their corners are; canvas units.
constexpr float kRimDepth = 12.0f;
// Panels, buttons and their rims share this radius, so a rim's lower corners follow the curve of
// the face above it.
constexpr float kCorner = 36.0f;
// Labels this large or larger, and every button's caption, are bold and cast a shadow.
constexpr int kBoldSize = 46;

// Adds a new Shadow component on each call, so it should run once per label. AddLabel and
// AddButton split the work by font size to keep to that.
void Embolden(engine::Text& label) {
    label.fontStyle = engine::FontStyle::Bold;
    auto* shadow = label.gameObject()->AddComponent<engine::Shadow>();
    shadow->effectColor = {0.0f, 0.0f, 0.0f, 0.35f};
    shadow->effectDistance = {0.0f, -5.0f};
}

// Alpha is left alone, so a translucent panel gets an equally translucent rim. With a factor of
// 0.6, a channel of 0.5 becomes 0.3.
glm::vec4 Darker(const glm::vec4& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

}  // namespace

engine::GameObject* Child(engine::Transform& parent, const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->SetLayer(GameConstanst::UILayer);
    return object;
}

namespace {

// Holds what both kinds of canvas have in common. How the canvas adapts to the window is left to
// the caller, which adds either a ShorterSideScaler or a ShapeLayout.
engine::GameObject* AddCanvasObject(engine::Transform& roots, int sortingOrder) {
    engine::GameObject* object = Child(roots, "Canvas");
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {1080.0f, 1920.0f};
    canvas->sortingOrder = sortingOrder;
    object->AddComponent<engine::RectTransform>();
    return object;
}

}  // namespace

engine::Transform& AddCanvas(engine::Transform& roots, int sortingOrder) {
    engine::GameObject* object = AddCanvasObject(roots, sortingOrder);
    object->AddComponent<engine::ShorterSideScaler>();
    return *object->transform();
}

ShapeLayout& AddShapedCanvas(engine::Transform& roots, int sortingOrder) {
    return *AddCanvasObject(roots, sortingOrder)->AddComponent<ShapeLayout>();
}

engine::RectTransform* AddRect(engine::Transform& parent, const std::string& name,
                               const glm::vec2& anchor, const glm::vec2& position,
                               const glm::vec2& size) {
    auto* rect = Child(parent, name)->AddComponent<engine::RectTransform>();
    // With both anchors on one point the element does not stretch with its parent, and sizeDelta
    // is its whole size. For example, anchor kTop with position {0, -100} puts the pivot 100 units
    // below the middle of the parent's top edge.
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

engine::RectTransform* AddFill(engine::Transform& parent, const std::string& name) {
    auto* rect = Child(parent, name)->AddComponent<engine::RectTransform>();
    // The anchors span the parent from corner to corner, and sizeDelta is added to that span. Zero
    // therefore means exactly the parent's size, and it follows when the parent is resized.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    return rect;
}

engine::Image* AddImage(engine::Transform& parent, const std::string& name, const glm::vec2& anchor,
                        const glm::vec2& position, const glm::vec2& size, const glm::vec4& color,
                        float cornerRadius) {
    engine::RectTransform* rect = AddRect(parent, name, anchor, position, size);
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    // Images are decoration unless a caller says otherwise. AddPanel, AddButton and AddFrameAround
    // switch this back on for the parts that must take the pointer.
    image->raycastTarget = false;
    image->cornerRadius = cornerRadius;
    return image;
}

engine::Image* AddIcon(engine::Transform& parent, const std::string& name, const glm::vec2& anchor,
                       const glm::vec2& position, const glm::vec2& size, sprites::Icon icon,
                       const glm::vec4& color) {
    engine::Image* image = AddImage(parent, name, anchor, position, size, color);
    image->sprite = sprites::Get(icon);
    return image;
}

engine::Image* AddPanel(engine::Transform& parent, const std::string& name, const glm::vec2& anchor,
                        const glm::vec2& position, const glm::vec2& size, const glm::vec4& color) {
    // The rim is a sibling of the panel, made first so that it lies behind. It has the same size
    // but sits 12 units lower, which leaves a 12-unit strip showing. PlacePanel relies on the "
    // Rim" suffix to find it.
    AddImage(parent, name + " Rim", anchor, position - glm::vec2(0.0f, kRimDepth), size,
             Darker(color, 0.6f), kCorner);
    engine::Image* panel = AddImage(parent, name, anchor, position, size, color, kCorner);
    panel->raycastTarget = true;
    return panel;
}

void PlacePanel(ShapeLayout& layout, const engine::Image& panel, const glm::vec2& position,
                const glm::vec2& size) {
    // The rim is looked up beside the panel by the panel's current name, so a panel must keep its
    // name after AddPanel, and siblings need distinct names. The panel must also have a parent. If
    // there is no rim, the panel alone is placed.
    engine::Transform* rim = panel.transform()->parent()->Find(panel.gameObject()->name() + " Rim");
    if (rim != nullptr) {
        // The same drop as in AddPanel keeps the rim's strip equally deep in landscape.
        layout.Place(RectOf(*rim), position - glm::vec2(0.0f, kRimDepth), size);
    }
    layout.Place(RectOf(panel), position, size);
}

engine::Text* AddLabel(engine::Transform& parent, const std::string& name, const glm::vec2& anchor,
                       const glm::vec2& position, const glm::vec2& size, const std::string& text,
                       int fontSize, const glm::vec4& color, engine::TextAnchor alignment) {
    engine::RectTransform* rect = AddRect(parent, name, anchor, position, size);
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    // Large captions stand out from whatever is behind them.
    if (fontSize >= kBoldSize) {
        Embolden(*label);
    }
    return label;
}

engine::Button* AddButton(engine::Transform& parent, const std::string& name,
                          const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size,
                          const glm::vec4& color, const std::string& caption, int fontSize) {
    // The button's object holds the rim, the face, a shine and the caption, drawn in that
    // order, so they scale together when highlighted; the face takes the pointer.
    engine::RectTransform* rect = AddRect(parent, name, anchor, position, size);
    engine::Transform& holder = *rect->transform();
    // Unlike a panel's rim, this one is a child of the button's object, so it moves along without
    // being placed separately.
    AddImage(holder, "Rim", anchor::kCenter, {0.0f, -kRimDepth}, size, Darker(color, 0.65f),
             kCorner);
    engine::Image* face = AddImage(holder, "Face", anchor::kCenter, {}, size, color, kCorner);
    face->raycastTarget = true;
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    // The Button component sits on the holder, which has no graphic of its own, so it is pointed
    // at the face.
    button->targetGraphic = face;
    // The shine is centred a fifth of the height below the top edge and is 26% of the height tall.
    // On a button 100 units high it runs from 7 to 33 units below the top, with 20 units free at
    // either side.
    AddImage(holder, "Shine", anchor::kTop, {0.0f, -size.y * 0.2f},
             {size.x - 40.0f, size.y * 0.26f}, {1.0f, 1.0f, 1.0f, 0.16f}, kCorner);
    engine::Text* label = AddLabel(holder, "Caption", anchor::kCenter, {0.0f, 2.0f}, size, caption,
                                   fontSize, palette::kText);
    // AddLabel has already emboldened captions of 46 and above. Treating just the smaller ones
    // here gives each caption one shadow, not two.
    if (fontSize < kBoldSize) {
        Embolden(*label);
    }
    return button;
}

engine::Text* CaptionOf(const engine::Button& button) {
    // Depends on the child name "Caption" that AddButton assigns. A button without such a child,
    // or whose child has no Text, gives null, so callers working with other buttons must check.
    engine::Transform* caption = button.transform()->Find("Caption");
    return caption != nullptr ? caption->gameObject()->GetComponent<engine::Text>() : nullptr;
}

engine::Image* AddGemIcon(engine::Transform& parent, const glm::vec2& anchor,
                          const glm::vec2& position, float size) {
    return AddIcon(parent, "Gem", anchor, position, glm::vec2(size), sprites::Icon::Gem);
}

engine::Image* AddKeyIcon(engine::Transform& parent, const std::string& name,
                          const glm::vec2& anchor, const glm::vec2& position, float size) {
    return AddIcon(parent, name, anchor, position, glm::vec2(size), sprites::Icon::Key);
}

engine::Text* AddCoinCounter(engine::Transform& parent, const glm::vec2& anchor,
                             const glm::vec2& position) {
    engine::RectTransform* pill = AddRect(parent, "Coins", anchor, position, {300.0f, 96.0f});
    engine::Transform& holder = *pill->transform();
    AddImage(holder, "Back", anchor::kCenter, {}, {300.0f, 96.0f}, palette::kShade, kCorner);
    // The gem covers -152 to -68 across a pill that runs from -150 to 150, so it pokes slightly
    // over the left end. The amount is centred at 30 to leave it room.
    AddGemIcon(holder, anchor::kCenter, {-110.0f, 0.0f}, 84.0f);
    // The "0" stands until the caller writes an amount into the returned label.
    engine::Text* label = AddLabel(holder, "Amount", anchor::kCenter, {30.0f, 0.0f},
                                   {220.0f, 96.0f}, "0", 54, palette::kText);
    auto* pop = label->gameObject()->AddComponent<CounterPop>();
    // A softer pop than the run's counter: the pill sits close to other buttons.
    pop->popScale = 1.3f;
    pop->popTime = 0.25f;
    return label;
}

engine::Camera* AddPreviewCamera(engine::Transform& roots, const std::string& name,
                                 engine::RectTransform& area, const glm::vec3& target,
                                 float distance, const glm::vec4& background) {
    engine::GameObject* object = engine::GameObject::Create(name, &roots);
    // Level with the middle of a baby, looking straight at it.
    object->transform()->SetLocalPosition(target + glm::vec3(0.0f, 0.62f, distance));
    // Half a turn about the y axis makes the camera face -z, back towards the target from its
    // place at +z.
    object->transform()->SetLocalRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    auto* camera = object->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    // The mask has one bit per layer, so this camera draws the UI layer alone. A preview model
    // left on another layer does not appear.
    camera->cullingMask = 1 << GameConstanst::UILayer;
    camera->depth = 10.0f;
    camera->fieldOfView = 30.0f;
    // The model has to lie between these planes, so `distance` must stay well within 0.1 to 50.
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 50.0f;
    auto* viewport = object->AddComponent<PreviewViewport>();
    viewport->camera = camera;
    // The viewport keeps the address of `area`, so that element must outlive its use by the
    // viewport.
    viewport->area = &area;
    return camera;
}

}  // namespace widgets

namespace widgets {

namespace {

// One rectangle of a frame. `side` points to a string literal and doubles as the suffix of the
// image's name.
struct FramePiece {
    const char* side;
    glm::vec2 center;
    glm::vec2 size;
};

// The pieces of a frame from `outer` around `window`, those that are not empty.
std::vector<FramePiece> FramePieces(const glm::vec2& outerCenter, const glm::vec2& outerSize,
                                    const glm::vec2& windowCenter, const glm::vec2& windowSize) {
    // For an outer size of 1000 × 1600 centred at {0, 0} and a window of 600 × 600 at {0, 100},
    // the outer corners are {-500, -800} and {500, 800}, and the window's are {-300, -200} and
    // {300, 400}.
    const glm::vec2 outerLow = outerCenter - outerSize * 0.5f;
    const glm::vec2 outerHigh = outerCenter + outerSize * 0.5f;
    const glm::vec2 low = windowCenter - windowSize * 0.5f;
    const glm::vec2 high = windowCenter + windowSize * 0.5f;
    std::vector<FramePiece> pieces;
    const auto piece = [&](const char* side, glm::vec2 a, glm::vec2 b) {
        // A window that touches or passes an outer edge leaves no area on that side, and the piece
        // is dropped rather than given a zero or negative size.
        if (b.x > a.x && b.y > a.y) {
            pieces.push_back({side, (a + b) * 0.5f, b - a});
        }
    };
    // Top and bottom take the full width and the sides just the window's height, so pieces do not
    // overlap and a translucent colour stays even. In the example, Top is 1000 × 400 at {0, 600},
    // Bottom 1000 × 600 at {0, -500}, and Left 200 × 600 at {-400, 100}.
    piece("Top", {outerLow.x, high.y}, outerHigh);
    piece("Bottom", outerLow, {outerHigh.x, low.y});
    piece("Left", {outerLow.x, low.y}, {low.x, high.y});
    piece("Right", {high.x, low.y}, {outerHigh.x, high.y});
    return pieces;
}

}  // namespace

void AddFrameAround(engine::Transform& parent, const std::string& name,
                    const glm::vec2& outerCenter, const glm::vec2& outerSize,
                    const glm::vec2& windowCenter, const glm::vec2& windowSize,
                    const glm::vec4& color) {
    for (const FramePiece& piece : FramePieces(outerCenter, outerSize, windowCenter, windowSize)) {
        // The name joins the frame's name and the side, as in "Frame Top". PlaceFrameAround builds
        // the same string, so the two formats must change together.
        AddImage(parent, fmt::format("{} {}", name, piece.side), anchor::kCenter, piece.center,
                 piece.size, color)
            ->raycastTarget = true;
    }
}

void PlaceFrameAround(ShapeLayout& layout, const engine::Transform& parent, const std::string& name,
                      const glm::vec2& outerCenter, const glm::vec2& outerSize,
                      const glm::vec2& windowCenter, const glm::vec2& windowSize) {
    for (const FramePiece& piece : FramePieces(outerCenter, outerSize, windowCenter, windowSize)) {
        // Pieces are placed but never created here: a side that AddFrameAround left out as empty
        // is not found and is passed over.
        if (engine::Transform* image = parent.Find(fmt::format("{} {}", name, piece.side))) {
            layout.Place(RectOf(*image), piece.center, piece.size);
        }
    }
}

}  // namespace widgets
