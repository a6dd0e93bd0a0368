#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/input/Key.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class Text;

enum class InputContentType {
    // Shown as typed.
    Standard,
    // Shown as one asterisk per character; never copied or cut to the clipboard.
    Password,
};

// A one-line text box. Pressing it gives it the keyboard focus; pressing elsewhere, Return or
// DeactivateInputField takes the focus away and ends the edit. While focused it takes typed
// text (without control characters) at the caret, replacing the selection; Backspace and
// Delete remove the selection or the character before or after the caret; Left, Right,
// Home and End move the caret, with Shift held extending the selection (the first four repeat
// while held); Control with A
// selects everything, with C copies, X cuts and V pastes through the clipboard. The
// character limit (0 for none) holds for typing, pasting and SetText alike.
//
// Positions (caret, selection) count characters, not bytes.
class InputField : public Selectable {
public:
    // Shows the text (masked for passwords); set from the field.
    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<Graphic> placeholder;
    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0;
    glm::vec4 caretColor{0.15f, 0.15f, 0.2f, 1.0f};
    glm::vec4 selectionColor{0.55f, 0.75f, 1.0f, 0.6f};
    // Called with the new text after every change (typing, deleting, pasting, SetText).
    UiEvent<std::string> onValueChanged;
    // Called with the text when the edit ends (the focus goes).
    UiEvent<std::string> onEndEdit;

    [[nodiscard]] const std::string& text() const noexcept { return text_; }
    // Replaces the text (cut to the limit) and tells onValueChanged when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    [[nodiscard]] bool isFocused() const noexcept { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    [[nodiscard]] std::size_t caretPosition() const noexcept { return caret_; }
    [[nodiscard]] std::size_t selectionAnchorPosition() const noexcept { return anchor_; }
    // Selects from `anchor` to `caret` (equal for none), each kept within the text.
    void SetSelection(std::size_t anchor, std::size_t caret);
    [[nodiscard]] std::string selectedText() const;
    // What the text component shows: the text, or its mask for a password.
    [[nodiscard]] std::string displayText() const;
    // Whether the caret is drawn now: focused, in the visible half of its blink.
    [[nodiscard]] bool caretVisible() const;
    // Shows the text in the text component at once (after a change of content type).
    void ForceLabelUpdate();

    [[nodiscard]] bool TakesFocus() const override { return IsInteractable(); }
    void OnFocus() override;
    void OnBlur() override;
    void OnFocusedUpdate(const InputState& input) override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("text", text_);
        v("textComponent", textComponent);
        v("placeholder", placeholder);
        v("contentType", contentType);
        v("characterLimit", characterLimit);
        v("caretColor", caretColor);
        v("selectionColor", selectionColor);
        v("onValueChanged", onValueChanged);
        v("onEndEdit", onEndEdit);
    }

protected:
    void OnEnable() override;
    // Ends the edit of a focused field.
    void OnDisable() override;

private:
    // Whether an editing key acts this frame: when it goes down, and while it is held, after a
    // delay at a steady rate.
    bool Acts(const InputState& input, Key key);
    [[nodiscard]] std::size_t length() const;
    [[nodiscard]] bool hasSelection() const noexcept { return anchor_ != caret_; }
    // Removes the selection; false when there was none.
    bool DeleteSelection();
    // Puts `typed` at the caret in place of the selection, as much as the limit lets in.
    void Insert(const std::string& typed);
    void EraseCharacters(std::size_t from, std::size_t count);
    void MoveCaret(std::size_t to, bool extend);
    void Changed();
    [[nodiscard]] std::string Limited(std::string text) const;

    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    bool focused_ = false;
    // When the caret last moved or the text changed: the blink restarts visible.
    float blinkStart_ = 0.0f;
    std::optional<Key> repeatKey_;
    float nextRepeat_ = 0.0f;
};

}  // namespace engine
