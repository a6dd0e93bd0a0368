/*
 * Drives a text input field through scripted keys, typed text and clicks, then checks its text,
 * its label and placeholder, and the clipboard. Each test builds its own FormScene, whose Type and
 * Keys helpers queue input and step the world, because queued input is seen only when a frame
 * runs. Listeners set up with the form copy changes and finished edits into FieldLog, so a test
 * can compare the sequence of callbacks as well as the final text.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiControlScene.h"
#include "engine/input/Key.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine::ui_test {
namespace {

// What the field told; it outlives the world, whose end ends a focused field's edit.
struct FieldLog {
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

// A login-like form: a name field with a label and a placeholder, and a button elsewhere.
struct FormScene : FieldLog, UiControlScene {
    // FieldLog is the first base, so it is destroyed last and the listeners, which capture this,
    // can still write to it during teardown. The member initialisers further down run before this
    // body, so field is already set here.
    FormScene() {
        label = Element("Text", {0, 0, 300, 60}, field->transform())
                    ->gameObject()
                    ->AddComponent<Text>();
        hint = Element("Placeholder", {0, 0, 300, 60}, field->transform())
                   ->gameObject()
                   ->AddComponent<Text>();
        hint->text = "Name";
        field->textComponent = label;
        field->placeholder = hint;
        // Both texts are attached after the field exists, so this brings them in line with its
        // empty text; the first test expects the hint to show before it steps a frame.
        field->ForceLabelUpdate();
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    }

    // The middle of the field's rectangle: 0 + 300 / 2 = 150 and 500 + 60 / 2 = 530. Move one and
    // the other must follow.
    void Focus() { Click({150, 530}); }
    void Type(const std::string& text) {
        input.Type(text);
        world.Step();
    }
    // Keys pressed together in one frame, then released.
    void Keys(std::initializer_list<Key> keys) {
        for (const Key key : keys) {
            input.PressKey(key);
        }
        world.Step();
        for (const Key key : keys) {
            input.ReleaseKey(key);
        }
        // Delivers the releases in a frame of their own, so the next call with the same key counts
        // as a new press rather than a held key.
        world.Step();
    }

    InputField* field = Control<InputField>("Name", {0, 500, 300, 60});
    Button* other = Control<Button>("Other", {0, 100, 300, 60});
    Text* label = nullptr;
    Text* hint = nullptr;
};

TEST(InputFieldTest, TypesAtTheCaretAndEndsTheEditWhenTheFocusGoes) {
    FormScene scene;
    EXPECT_TRUE(scene.hint->enabled());
    scene.Type("ignored");
    EXPECT_EQ(scene.field->text(), "") << "no typing without the focus";

    scene.Focus();
    ASSERT_TRUE(scene.field->isFocused());
    scene.Type("Héllo");
    EXPECT_EQ(scene.field->text(), "Héllo");
    EXPECT_EQ(scene.field->caretPosition(), 5u) << "characters, not bytes";
    EXPECT_EQ(scene.label->text, "Héllo");
    EXPECT_FALSE(scene.hint->enabled());

    // The caret goes from 5 to 3, between the two l's. Backspace takes the one before it and
    // leaves the caret at 2, Delete takes the one after it, and the X typed next lands at 2,
    // giving "HéXo".
    scene.Keys({Key::Left});
    scene.Keys({Key::Left});
    scene.Keys({Key::Backspace});
    scene.Keys({Key::Delete});
    EXPECT_EQ(scene.field->text(), "Héo");
    scene.Type("\tX\n");
    EXPECT_EQ(scene.field->text(), "HéXo") << "control characters are dropped";
    // One entry for each edit: the caret moves add none, and the dropped tab and newline do not
    // count as changes.
    EXPECT_EQ(scene.changes, (std::vector<std::string>{"Héllo", "Hélo", "Héo", "HéXo"}));

    scene.Click({150, 130});
    EXPECT_FALSE(scene.field->isFocused());
    EXPECT_EQ(scene.ended, std::vector<std::string>{"HéXo"});
    scene.Focus();
    // Nothing was typed since the field was focused again, so an edit is reported as ended even
    // when its text did not change.
    scene.Keys({Key::Return});
    EXPECT_EQ(scene.ended.size(), 2u) << "Return ends the edit too";
}

TEST(InputFieldTest, AHeldKeyRepeatsAfterADelay) {
    FormScene scene;
    scene.Focus();
    scene.Type("abcdefghijklmnopqrstuvwxyz");
    scene.input.PressKey(Key::Backspace);
    // Half a second of frames at 1/60 s: only the press acts.
    for (int frame = 0; frame < 29; ++frame) {
        scene.world.Step();
    }
    EXPECT_EQ(scene.field->text(), "abcdefghijklmnopqrstuvwxy");
    // Then about one more every 0.05 s (three frames) while held: half a second more.
    for (int frame = 0; frame < 30; ++frame) {
        scene.world.Step();
    }
    scene.input.ReleaseKey(Key::Backspace);
    scene.world.Step();
    const std::size_t deleted = 26 - scene.field->text().size();
    // Thirty frames at three per repeat make about 10 deletions, plus the one from the press. The
    // bounds leave one either way, so the exact frame on which a repeat falls does not matter.
    EXPECT_GE(deleted, 1u + 9u);
    EXPECT_LE(deleted, 1u + 11u);
    for (int frame = 0; frame < 30; ++frame) {
        scene.world.Step();
    }
    EXPECT_EQ(26 - scene.field->text().size(), deleted) << "released, it stops";
}

TEST(InputFieldTest, SelectsCutsCopiesAndPastesThroughTheClipboard) {
    FormScene scene;
    scene.Focus();
    scene.Type("one two");
    // From the end of "one two", three steps left with Shift extend the selection over o, w and t.
    scene.Keys({Key::LeftShift, Key::Left});
    scene.Keys({Key::LeftShift, Key::Left});
    scene.Keys({Key::LeftShift, Key::Left});
    EXPECT_EQ(scene.field->selectedText(), "two");
    scene.Keys({Key::LeftControl, Key::X});
    EXPECT_EQ(scene.field->text(), "one ");
    EXPECT_EQ(Clipboard::text(), "two");

    scene.Keys({Key::Home});
    scene.Keys({Key::LeftControl, Key::V});
    EXPECT_EQ(scene.field->text(), "twoone ");
    scene.Keys({Key::LeftControl, Key::A});
    scene.Keys({Key::LeftControl, Key::C});
    EXPECT_EQ(Clipboard::text(), "twoone ");
    Clipboard::SetText("a\r\nb");
    scene.Keys({Key::LeftControl, Key::V});
    EXPECT_EQ(scene.field->text(), "ab") << "pasting replaces the selection, on one line";
}

TEST(InputFieldTest, APasswordIsMaskedAndNeverCopied) {
    FormScene scene;
    scene.field->contentType = InputContentType::Password;
    scene.Focus();
    scene.Type("s3cret");
    EXPECT_EQ(scene.label->text, "******");
    // A known value goes in first, so finding it unchanged shows that neither copy nor cut wrote
    // the password out. The cut must not delete the text either.
    Clipboard::SetText("before");
    scene.Keys({Key::LeftControl, Key::A});
    scene.Keys({Key::LeftControl, Key::C});
    scene.Keys({Key::LeftControl, Key::X});
    EXPECT_EQ(Clipboard::text(), "before");
    EXPECT_EQ(scene.field->text(), "s3cret");

    scene.field->contentType = InputContentType::Standard;
    scene.field->ForceLabelUpdate();
    EXPECT_EQ(scene.label->text, "s3cret");
}

TEST(InputFieldTest, TheCharacterLimitHoldsForTypingPastingAndSetText) {
    FormScene scene;
    scene.field->characterLimit = 4;
    scene.Focus();
    scene.Type("abcdef");
    EXPECT_EQ(scene.field->text(), "abcd");
    // Leaves "abc" with room for one more, so only the first of the three pasted letters fits. The
    // result is 5 bytes long, which shows that the limit counts characters.
    scene.Keys({Key::Backspace});
    Clipboard::SetText("ééé");
    scene.Keys({Key::LeftControl, Key::V});
    EXPECT_EQ(scene.field->text(), "abcé");
    scene.field->SetText("123456");
    EXPECT_EQ(scene.field->text(), "1234");
    EXPECT_EQ(scene.changes.back(), "1234");
}

TEST(InputFieldTest, ANonInteractableFieldTakesNoFocus) {
    FormScene scene;
    scene.field->SetInteractable(false);
    // The click hits the same spot as in the other tests, so the missing focus comes from the flag
    // and not from a missed target.
    scene.Focus();
    scene.Type("x");
    EXPECT_FALSE(scene.field->isFocused());
    EXPECT_EQ(scene.field->text(), "");
}

}  // namespace
}  // namespace engine::ui_test
