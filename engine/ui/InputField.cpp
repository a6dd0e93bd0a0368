/*
 * Edits a line of UTF-8 text from the keyboard while the field holds the focus. OnFocusedUpdate
 * turns one frame's keys into selection moves, erasures and insertions, and Changed then refreshes
 * the label and tells the listeners. caret_ and anchor_ are character positions that enclose the
 * selection in either order and are equal when there is none; they become byte offsets only where
 * text_ is cut or extended. The focus itself belongs to UiEventSystem, and focused_ follows it
 * through OnFocus and OnBlur.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Seconds of one caret blink: visible for the first half.
constexpr float kBlinkPeriod = 1.0f;
// A held editing key acts again after this many seconds, then at this interval.
constexpr float kRepeatDelay = 0.5f;
constexpr float kRepeatInterval = 0.05f;

bool Held(const InputState& input, Key left, Key right) {
    return input.GetKey(left) || input.GetKey(right);
}

}  // namespace

void InputField::SetText(std::string text) {
    const std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    // Compared after the limit is applied: with a limit of 3 and "abc" held, setting "abcd"
    // notifies nobody.
    if (text_ != before) {
        onValueChanged.Invoke(text_);
    }
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = Limited(std::move(text));
    // A shorter text may leave both positions past its end, so they are pulled back before
    // anything uses them.
    caret_ = std::min(caret_, length());
    anchor_ = std::min(anchor_, length());
    ForceLabelUpdate();
}

std::string InputField::Limited(std::string text) const {
    if (characterLimit > 0) {
        // The limit counts characters but resize counts bytes, so the cut goes through
        // ByteOffsetOf to avoid splitting a multi-byte character.
        text.resize(ByteOffsetOf(text, static_cast<std::size_t>(characterLimit)));
    }
    return text;
}

void InputField::ActivateInputField() {
    if (isActiveAndEnabled() && IsInteractable()) {
        UiEventSystem::Install(World::Require()).SetFocus(this);
    }
}

void InputField::DeactivateInputField() {
    UiEventSystem& events = UiEventSystem::Install(World::Require());
    // Another control may hold the focus, and disabling this field must not take it away.
    if (events.focused() == this) {
        events.SetFocus(nullptr);
    }
}

void InputField::SetSelection(std::size_t anchor, std::size_t caret) {
    anchor_ = std::min(anchor, length());
    caret_ = std::min(caret, length());
    blinkStart_ = Time::realElapsed();
}

std::string InputField::selectedText() const {
    const std::size_t from = std::min(anchor_, caret_);
    const std::size_t to = std::max(anchor_, caret_);
    const std::size_t begin = ByteOffsetOf(text_, from);
    return text_.substr(begin, ByteOffsetOf(text_, to) - begin);
}

std::string InputField::displayText() const {
    if (contentType == InputContentType::Password) {
        // Counting characters, not bytes, keeps caret positions valid in the mask.
        return std::string(length(), '*');
    }
    return text_;
}

bool InputField::caretVisible() const {
    if (!focused_) {
        return false;
    }
    // 1.3 seconds after the last move the phase is 0.3 and the caret shows; at 1.7 it is hidden.
    const float phase = std::fmod(Time::realElapsed() - blinkStart_, kBlinkPeriod);
    return phase < kBlinkPeriod * 0.5f;
}

void InputField::ForceLabelUpdate() {
    if (Text* shown = textComponent.get()) {
        shown->text = displayText();
    }
    if (Graphic* hint = placeholder.get()) {
        hint->SetEnabled(text_.empty());
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Fields can fill text_ without SetText, so the label catches up here.
    ForceLabelUpdate();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnFocus() {
    focused_ = true;
    SetSelection(length(), length());
}

void InputField::OnBlur() {
    focused_ = false;
    // Drops the selection but keeps the caret. onEndEdit follows whether or not the text changed.
    anchor_ = caret_;
    onEndEdit.Invoke(text_);
}

void InputField::OnFocusedUpdate(const InputState& input) {
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const bool control = Held(input, Key::LeftControl, Key::RightControl);
    const bool shift = Held(input, Key::LeftShift, Key::RightShift);
    const bool secret = contentType == InputContentType::Password;
    if (control && input.GetKeyDown(Key::A)) {
        SetSelection(0, length());
    }
    if (control && (input.GetKeyDown(Key::C) || input.GetKeyDown(Key::X)) && hasSelection() &&
        !secret) {
        Clipboard::SetText(selectedText());
        // The copy has to come first, since cutting erases the selected text.
        if (input.GetKeyDown(Key::X)) {
            DeleteSelection();
            Changed();
        }
    }
    if (control && input.GetKeyDown(Key::V)) {
        // Insert calls Changed itself, while DeleteSelection and EraseCharacters leave that to
        // their caller.
        Insert(WithoutControls(Clipboard::text()));
    }
    if (Acts(input, Key::Backspace)) {
        if (DeleteSelection()) {
            Changed();
        } else if (caret_ > 0) {
            EraseCharacters(caret_ - 1, 1);
            Changed();
        }
    }
    if (Acts(input, Key::Delete)) {
        if (DeleteSelection()) {
            Changed();
        } else if (caret_ < length()) {
            EraseCharacters(caret_, 1);
            Changed();
        }
    }
    if (Acts(input, Key::Left)) {
        // Without Shift, a selection collapses to its left end: anchor 2 and caret 5 give 2.
        // Otherwise the comparison subtracts 1 or 0, so the unsigned position cannot wrap below
        // zero.
        MoveCaret(hasSelection() && !shift ? std::min(anchor_, caret_) : caret_ - (caret_ > 0),
                  shift);
    }
    if (Acts(input, Key::Right)) {
        MoveCaret(
            hasSelection() && !shift ? std::max(anchor_, caret_) : caret_ + (caret_ < length()),
            shift);
    }
    if (input.GetKeyDown(Key::Home)) {
        MoveCaret(0, shift);
    }
    if (input.GetKeyDown(Key::End)) {
        MoveCaret(length(), shift);
    }
    // Keeps the letters of Control shortcuts out of the text.
    if (!control) {
        Insert(WithoutControls(input.inputString()));
    }
    // Handled last, so text typed in the same frame is already in when the edit ends.
    if (input.GetKeyDown(Key::Return)) {
        DeactivateInputField();
    }
}

// All keys share one repeat timer, owned by the key pressed last: pressing Right while Left is
// held stops Left repeating. A key pressed at 10.0 acts again from 10.5, then from 10.55 if a
// frame fell exactly there. Counting from now means a slow frame yields one action, not a burst.
bool InputField::Acts(const InputState& input, Key key) {
    const float now = Time::realElapsed();
    if (input.GetKeyDown(key)) {
        repeatKey_ = key;
        nextRepeat_ = now + kRepeatDelay;
        return true;
    }
    if (repeatKey_ == key && input.GetKey(key) && now >= nextRepeat_) {
        nextRepeat_ = now + kRepeatInterval;
        return true;
    }
    return false;
}

std::size_t InputField::length() const {
    return CharacterCount(text_);
}

bool InputField::DeleteSelection() {
    if (!hasSelection()) {
        return false;
    }
    const std::size_t from = std::min(anchor_, caret_);
    EraseCharacters(from, std::max(anchor_, caret_) - from);
    return true;
}

void InputField::EraseCharacters(std::size_t from, std::size_t count) {
    const std::size_t begin = ByteOffsetOf(text_, from);
    text_.erase(begin, ByteOffsetOf(text_, from + count) - begin);
    SetSelection(from, from);
}

void InputField::Insert(const std::string& typed) {
    if (typed.empty()) {
        return;
    }
    // Deleting first frees room under the limit: with limit 5 and "ell" selected in "hello",
    // typing "abcd" gives "habco" and the caret at 4.
    bool changed = DeleteSelection();
    std::string_view added = typed;
    if (characterLimit > 0) {
        const auto limit = static_cast<std::size_t>(characterLimit);
        // The inner min stops the unsigned subtraction wrapping when the text is already over the
        // limit.
        added = FirstCharacters(added, limit - std::min(length(), limit));
    }
    if (!added.empty()) {
        text_.insert(ByteOffsetOf(text_, caret_), added);
        const std::size_t at = caret_ + CharacterCount(added);
        SetSelection(at, at);
        changed = true;
    }
    if (changed) {
        Changed();
    }
}

void InputField::MoveCaret(std::size_t to, bool extend) {
    caret_ = std::min(to, length());
    // Leaving the anchor behind is what grows or shrinks the selection.
    if (!extend) {
        anchor_ = caret_;
    }
    blinkStart_ = Time::realElapsed();
}

void InputField::Changed() {
    // The label is updated first, so listeners find it showing the new text.
    ForceLabelUpdate();
    onValueChanged.Invoke(text_);
}

}  // namespace engine
