/*
 * Builds the login screen's widgets in code from game objects, rectangles, images and texts. The
 * public functions start from Child, which places a new object under the parent, and then add the
 * background, the control and its inner texts. The object or component they return already hangs
 * in the parent's tree, so callers only wire it up. Colours come from the shared constants unless
 * the caller passes one.
 */
#include "game/login/LoginWidgets.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextEffect.h"

namespace login_look {
namespace {

// The other helpers count on the RectTransform added here. The anchors are left at their defaults,
// so `centre` is an offset from that default anchor.
engine::GameObject* Child(engine::GameObject& parent, std::string name, glm::vec2 centre,
                          glm::vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name), parent.transform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = centre;
    rect->sizeDelta = size;
    return object;
}

// Needs an object made by Child, since the rectangle is used without a test. The anchors span the
// parent from corner to corner with no margin, which replaces the centre and size given to Child.
void Stretch(engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    rect->anchoredPosition = {0.0f, 0.0f};
}

engine::Image* Fill(engine::GameObject& object, const glm::vec4& colour, float cornerRadius) {
    auto* image = object.AddComponent<engine::Image>();
    image->color = colour;
    image->cornerRadius = cornerRadius;
    return image;
}

engine::Text* PlainText(engine::GameObject& object, std::string text, int fontSize,
                        const glm::vec4& colour, engine::TextAnchor alignment) {
    auto* label = object.AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = colour;
    label->alignment = alignment;
    // Keeps the text from catching pointer hits meant for the control it lies on.
    label->raycastTarget = false;
    return label;
}

void Outlined(engine::GameObject& object) {
    object.AddComponent<engine::Outline>()->effectColor = kOutline;
}

}  // namespace

engine::GameObject* Panel(engine::GameObject& parent, std::string name, const glm::vec4& colour,
                          float cornerRadius) {
    // The empty centre and size are placeholders that Stretch overwrites.
    engine::GameObject* panel = Child(parent, std::move(name), {}, {});
    Stretch(*panel);
    Fill(*panel, colour, cornerRadius);
    return panel;
}

engine::GameObject* Card(engine::GameObject& parent, std::string name, glm::vec2 centre,
                         glm::vec2 size) {
    engine::GameObject* card = Child(parent, std::move(name), centre, size);
    Fill(*card, kCard, 28.0f);
    return card;
}

engine::Text* Label(engine::GameObject& parent, std::string name, std::string text, int fontSize,
                    glm::vec2 centre, glm::vec2 size, bool bold) {
    engine::GameObject* object = Child(parent, std::move(name), centre, size);
    engine::Text* label =
        PlainText(*object, std::move(text), fontSize, kLabel, engine::TextAnchor::MiddleCenter);
    label->fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    Outlined(*object);
    return label;
}

engine::Button* RoundButton(engine::GameObject& parent, std::string name, std::string caption,
                            glm::vec2 centre, glm::vec2 size, const glm::vec4& colour) {
    engine::GameObject* object = Child(parent, std::move(name), centre, size);
    // A radius of half the height makes the short ends full half circles: a height of 64 gives 32.
    Fill(*object, colour, size.y * 0.5f);
    auto* button = object->AddComponent<engine::Button>();
    engine::GameObject* text = Child(*object, "Text", {}, {});
    Stretch(*text);
    // The caption scales with the button and is rounded down: a height of 64 gives 26.88, so font
    // size 26.
    PlainText(*text, std::move(caption), static_cast<int>(size.y * 0.42f), kLabel,
              engine::TextAnchor::MiddleCenter)
        ->fontStyle = engine::FontStyle::Bold;
    Outlined(*text);
    return button;
}

engine::InputField* Field(engine::GameObject& parent, std::string name, std::string placeholder,
                          glm::vec2 centre, glm::vec2 size, int characterLimit, int fontSize) {
    engine::GameObject* object = Child(parent, std::move(name), centre, size);
    Fill(*object, kField, 16.0f);
    auto* field = object->AddComponent<engine::InputField>();
    field->characterLimit = characterLimit;
    // Hint and typed text share this centred rectangle, so 28 less in width leaves 14 free on
    // either side: a field 400 wide has 372 for text. Equal rectangles and alignment make the
    // typed text start just where the hint did.
    const glm::vec2 inner{size.x - 28.0f, size.y};
    engine::GameObject* hint = Child(*object, "Placeholder", {}, inner);
    field->placeholder = PlainText(*hint, std::move(placeholder), fontSize, kPlaceholder,
                                   engine::TextAnchor::MiddleLeft);
    engine::GameObject* text = Child(*object, "Text", {}, inner);
    field->textComponent =
        PlainText(*text, "", fontSize, kFieldText, engine::TextAnchor::MiddleLeft);
    return field;
}

engine::Dropdown* Choice(engine::GameObject& parent, std::string name,
                         const std::vector<std::string>& options, glm::vec2 centre,
                         glm::vec2 size) {
    engine::GameObject* object = Child(parent, std::move(name), centre, size);
    Fill(*object, kSecondary, 16.0f);
    auto* dropdown = object->AddComponent<engine::Dropdown>();
    engine::GameObject* caption = Child(*object, "Label", {}, {size.x - 28.0f, size.y});
    dropdown->captionText = PlainText(*caption, "", 24, kLabel, engine::TextAnchor::MiddleCenter);
    Outlined(*caption);
    dropdown->AddOptions(options);
    // The caption was created empty; this call needs both captionText and the options in place to
    // show the current choice.
    dropdown->RefreshShownValue();
    return dropdown;
}

engine::Toggle* CheckBox(engine::GameObject& parent, std::string name, std::string label,
                         glm::vec2 centre) {
    constexpr float kBox = 36.0f;
    engine::GameObject* object = Child(parent, std::move(name), centre, {kBox, kBox});
    Fill(*object, kField, 8.0f);
    auto* toggle = object->AddComponent<engine::Toggle>();
    // The mark is 22 wide in a box of 36, which leaves a rim of 7 on each side.
    engine::GameObject* mark = Child(*object, "Checkmark", {}, {kBox - 14.0f, kBox - 14.0f});
    toggle->graphic = Fill(*mark, kPrimary, 4.0f);
    // Comes after the graphic is assigned, so that the mark can follow the unchecked state from
    // the start.
    toggle->SetIsOnWithoutNotify(false);
    // The caption's centre lies at 18 + 110 = 128 and its width is 200, so it begins at 28, ten to
    // the right of the box's edge at 18.
    engine::GameObject* caption =
        Child(*object, "Label", {kBox * 0.5f + 110.0f, 0.0f}, {200.0f, kBox});
    PlainText(*caption, std::move(label), 22, kLabel, engine::TextAnchor::MiddleLeft);
    Outlined(*caption);
    return toggle;
}

// The caller gets the caption through `captionText`, whose earlier value is overwritten, and can
// change the wording later. The overlay is returned hidden, so it must be activated to be seen.
engine::GameObject* Overlay(engine::GameObject& parent, std::string name, std::string caption,
                            engine::Text*& captionText) {
    engine::GameObject* overlay = Panel(parent, std::move(name), {0.02f, 0.03f, 0.10f, 0.78f});
    captionText =
        Label(*overlay, "Caption", std::move(caption), 30, {0.0f, 0.0f}, {460.0f, 120.0f}, true);
    overlay->SetActive(false);
    return overlay;
}

}  // namespace login_look
