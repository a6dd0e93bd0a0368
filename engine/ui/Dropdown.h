#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class GameObject;
class Text;

struct DropdownOption {
    std::string text;

    template <class V>
    void Fields(V& v) {
        v("text", text);
    }
};

// A choice among options: its caption shows the chosen one; a click opens the list of
// options over everything on its canvas, a click on an option chooses it and a click
// anywhere else closes the list. The value is the chosen option's index, kept within the
// options (0 without any).
class Dropdown : public Selectable {
public:
    std::vector<DropdownOption> options;
    // Shows the chosen option's text.
    Ref<Text> captionText;
    // Looks of the open list: the height of a row in canvas units (0 for the dropdown's own
    // height), colours, and the corner radius of the list.
    float itemHeight = 0.0f;
    glm::vec4 listColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 chosenItemColor{0.85f, 0.9f, 1.0f, 1.0f};
    glm::vec4 itemTextColor{0.12f, 0.12f, 0.18f, 1.0f};
    float listCornerRadius = 16.0f;
    // Called with the new value whenever it changes through SetValue or the list.
    UiEvent<int> onValueChanged;

    [[nodiscard]] int value() const noexcept { return value_; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    // Shows the chosen option in the caption.
    void RefreshShownValue();
    void AddOptions(const std::vector<std::string>& texts);
    // Removes every option; the value becomes 0.
    void ClearOptions();

    void Show();
    void Hide();
    [[nodiscard]] bool isExpanded() const { return static_cast<bool>(list_); }
    // The open list's object, or null: for tests and looks.
    [[nodiscard]] GameObject* list() const { return list_.get(); }

    void OnPointerClick(const PointerEvent& event) override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("value", value_);
        v("options", options);
        v("captionText", captionText);
        v("itemHeight", itemHeight);
        v("listColor", listColor);
        v("chosenItemColor", chosenItemColor);
        v("itemTextColor", itemTextColor);
        v("listCornerRadius", listCornerRadius);
        v("onValueChanged", onValueChanged);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] int Clamped(int value) const;

    int value_ = 0;
    Ref<GameObject> list_;
};

}  // namespace engine
