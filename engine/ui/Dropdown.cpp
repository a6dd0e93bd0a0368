/*
 * Keeps a chosen index in step with a caption and builds the pop-up list from ordinary interface
 * objects each time it opens. A click toggles between Show and Hide; Show hangs a clear
 * full-canvas layer, a panel and one row per option under the canvas, and a row's click goes
 * through SetValue and then Hide. list_ points at that layer and alone decides whether the
 * dropdown counts as open. Changes to the value pass through Clamped before the caption is looked
 * up.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// An element placed by its bottom-left corner in canvas units of its parent, or stretched
// over the parent without a size.
RectTransform* Place(const char* name, Transform* parent, const glm::vec2& anchor,
                     const glm::vec2& pivot, const glm::vec2& position, const glm::vec2& size) {
    auto* element = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    element->anchorMin = element->anchorMax = anchor;
    element->pivot = pivot;
    element->anchoredPosition = position;
    element->sizeDelta = size;
    return element;
}

}  // namespace

// The empty case comes first because std::clamp needs its lower bound not above its upper one, and
// no options would give 0 and -1. With three options, 7 becomes 2.
int Dropdown::Clamped(int value) const {
    return options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int value) {
    const int before = value_;
    SetValueWithoutNotify(value);
    // Compares clamped values: with three options and 2 chosen, SetValue(9) stays silent.
    if (value_ != before) {
        onValueChanged.Invoke(value_);
    }
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = Clamped(value);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Indexes options unchecked, so value_ must be in range unless options is empty.
    if (Text* caption = captionText.get()) {
        caption->text =
            options.empty() ? std::string() : options[static_cast<std::size_t>(value_)].text;
    }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        options.push_back({text});
    }
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::OnPointerClick(const PointerEvent& /*event*/) {
    if (!IsInteractable()) {
        return;
    }
    if (isExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    // Fields can fill value_ and options without any clamping, so the index is brought into range
    // before the caption uses it.
    value_ = Clamped(value_);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The list hangs under the canvas, not under this object, so it has to be closed explicitly.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Show() {
    const auto* own = GetComponent<RectTransform>();
    Canvas* canvas = own != nullptr ? own->canvas() : nullptr;
    if (isExpanded() || canvas == nullptr || options.empty()) {
        return;
    }
    const glm::vec2 canvasSize = canvas->Size(Screen::size());
    const Rect area = own->GetWorldRect(Screen::size());
    const float rowHeight = itemHeight > 0.0f ? itemHeight : area.height;
    const float listHeight = rowHeight * static_cast<float>(options.size());

    // A clear layer over the whole canvas: a click outside the list closes it.
    RectTransform* blocker = Place("Dropdown List", canvas->transform(), {0.0f, 0.0f}, {0.0f, 0.0f},
                                   {0.0f, 0.0f}, {0.0f, 0.0f});
    // Anchors at opposite corners with a zero sizeDelta stretch the layer over the canvas.
    blocker->anchorMax = {1.0f, 1.0f};
    blocker->gameObject()->AddComponent<Image>()->color = glm::vec4(0.0f);
    blocker->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { Hide(); });
    list_ = blocker->gameObject();

    // Below the dropdown where it fits, else above it.
    const bool below =
        area.y - listHeight >= 0.0f || area.y + area.height + listHeight > canvasSize.y;
    // On a canvas 600 high, a dropdown at y 100 with height 40 and a list of 200 opens above, with
    // the panel's bottom at 140. When neither side has room it opens below.
    RectTransform* panel =
        Place("Options", blocker->transform(), {0.0f, 0.0f}, {0.0f, below ? 1.0f : 0.0f},
              {area.x, below ? area.y : area.y + area.height}, {area.width, listHeight});
    auto* background = panel->gameObject()->AddComponent<Image>();
    background->color = listColor;
    background->cornerRadius = listCornerRadius;

    const int fontSize = captionText ? captionText->fontSize : static_cast<int>(rowHeight * 0.45f);
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Rows hang from the panel's top-left corner with y going down: at height 50, row 2 sits
        // at -100.
        RectTransform* row =
            Place("Option", panel->transform(), {0.0f, 1.0f}, {0.0f, 1.0f},
                  {0.0f, -rowHeight * static_cast<float>(i)}, {area.width, rowHeight});
        auto* rowImage = row->gameObject()->AddComponent<Image>();
        rowImage->color = static_cast<int>(i) == value_ ? chosenItemColor : glm::vec4(0.0f);
        rowImage->cornerRadius = listCornerRadius;
        const int index = static_cast<int>(i);
        row->gameObject()->AddComponent<Button>()->onClick.AddListener([this, index] {
            // Listeners of onValueChanged run while the list is still open.
            SetValue(index);
            Hide();
        });
        RectTransform* label =
            Place("Label", row->transform(), {0.0f, 0.0f}, {0.0f, 0.0f}, {rowHeight * 0.4f, 0.0f},
                  {area.width - rowHeight * 0.8f, rowHeight});
        auto* text = label->gameObject()->AddComponent<Text>();
        text->text = options[i].text;
        text->fontSize = fontSize;
        text->color = itemTextColor;
        text->alignment = TextAnchor::MiddleLeft;
        text->raycastTarget = false;
    }
}

void Dropdown::Hide() {
    if (GameObject* open = list_.get()) {
        // Cleared first, so isExpanded is already false and a nested Hide does nothing while the
        // objects are taken down.
        list_.Reset();
        open->SetActive(false);
        World::Require().Destroy(open);
    }
}

}  // namespace engine
