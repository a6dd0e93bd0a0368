/*
 * Draws a menu of buttons, pictures and text in a hidden window and checks it by sampling pixels
 * of the finished frame. The fixture's SetUp builds the menu through Element, Label and
 * MakeButton; a test then changes the scene or feeds scripted input, and Frame steps the world and
 * reads the pixels back. Positions are in window pixels with y going up from the bottom, for
 * elements and samples alike, so a sample point can be worked out from an element's rectangle.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include "HiddenWindowSuite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEffect.h"

namespace engine::ui_render_test {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
const glm::vec4 kBackground{0.16f, 0.2f, 0.38f, 1.0f};
const glm::vec4 kOrange{1.0f, 0.55f, 0.1f, 1.0f};

// The weights add up to one, so colours in the range 0 to 1 stay in it. The orange comes to about
// 0.64 and the background to about 0.21, which leaves room for a darker or faded button between
// them.
float Luminance(const glm::vec4& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// A 2x2 sprite: red, green on top; blue, white below.
std::shared_ptr<const Sprite> Checker() {
    return Sprite::FromPixels(
        2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}, "checker");
}

// A hidden phone-sized window and a menu: three large rounded buttons (one held down, one not
// interactable) with bold outlined labels, a sprite, a half-filled bar and a shadowed caption.
class UiControlsRenderTest : public HiddenWindowSuite<kWidth, kHeight> {
protected:
    void SetUp() override {
        HiddenWindowSuite::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = kBackground;
        // The canvas must exist before the first Element call, which takes it as the default
        // parent. Its reference resolution equals the window's size, so one canvas unit is one
        // pixel.
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->referenceResolution = {kWidth, kHeight};

        play = MakeButton("Play", "PLAY", 700);
        next = MakeButton("Next", "NEXT", 520);
        locked = MakeButton("Locked", "LOCKED", 340);
        locked->SetInteractable(false);

        picture = Element("Picture", {60, 100, 160, 160})->gameObject()->AddComponent<Image>();
        picture->sprite = Checker();
        picture->cornerRadius = 24;
        Image* track = Element("Track", {260, 160, 220, 40})->gameObject()->AddComponent<Image>();
        track->color = {0.1f, 0.1f, 0.15f, 1.0f};
        track->cornerRadius = 20;
        // Shares the track's rectangle and is created after it, so its filled half, x 260 to 370,
        // covers the track and the rest leaves the track in view.
        Image* bar = Element("Bar", {260, 160, 220, 40})->gameObject()->AddComponent<Image>();
        bar->color = {0.3f, 0.9f, 0.4f, 1.0f};
        bar->cornerRadius = 20;
        bar->SetFillAmount(0.5f);
        Text* caption = Label(Element("Caption", {20, 860, 500, 80}), "Level 12", 56);
        caption->gameObject()->AddComponent<Shadow>()->effectDistance = {3, -3};
    }

    // Places an element by its lower left corner: with both anchors and the pivot at zero, the
    // anchored position is that corner measured from the parent's own, and the size is taken as
    // given. Scaling an element therefore keeps its lower left corner in place, which the scaling
    // tests depend on. Without a parent it goes straight under the canvas.
    RectTransform* Element(const std::string& name, const Rect& rect, Transform* parent = nullptr) {
        GameObject* object =
            GameObject::Create(name, parent != nullptr ? parent : canvas->transform());
        auto* element = object->AddComponent<RectTransform>();
        element->anchorMin = element->anchorMax = element->pivot = {0.0f, 0.0f};
        element->anchoredPosition = rect.min();
        element->sizeDelta = rect.size();
        return element;
    }

    // Sets the bold, centred look of the menu and returns the text, so that callers can change
    // what they need, as the text field and the dropdown do.
    static Text* Label(RectTransform* element, const std::string& words, int size) {
        auto* text = element->gameObject()->AddComponent<Text>();
        text->text = words;
        text->fontSize = size;
        text->fontStyle = FontStyle::Bold;
        text->alignment = TextAnchor::MiddleCenter;
        return text;
    }

    // Builds a button 400 wide and 130 high, centred in the 540 pixel window by its 70 pixel
    // margin. The label is a child filling the button, so it scales along with it, and it is no
    // raycast target, which leaves the pointer to the button beneath.
    Button* MakeButton(const std::string& name, const std::string& words, float y) {
        RectTransform* element = Element(name, {70, y, 400, 130});
        auto* image = element->gameObject()->AddComponent<Image>();
        image->color = kOrange;
        image->cornerRadius = 48;
        auto* button = element->gameObject()->AddComponent<Button>();
        RectTransform* labelRect = Element(name + "Label", {0, 0, 400, 130}, element->transform());
        Text* label = Label(labelRect, words, 60);
        label->raycastTarget = false;
        labelRect->gameObject()->AddComponent<Outline>()->effectColor = {0.35f, 0.12f, 0.0f, 1.0f};
        return button;
    }

    // Steps the world once and returns what that step drew, so changes made by a test must come
    // before the call. If the environment variable holds a path, the frame is also written there
    // as a PNG. A failed write is reported but does not stop the test, and each call uses the same
    // path.
    gl::PixelImage Frame() {
        world.Step();
        gl::PixelImage image = gl::ReadFramebuffer(kWidth, kHeight);
        if (const char* path = std::getenv("BRAMO_UI_SHOT"); path != nullptr && *path != '\0') {
            std::string error;
            EXPECT_TRUE(gl::WritePng(image, path, error)) << error;
        }
        return image;
    }

    // Installed while the fixture is constructed, after the base class has made the world and
    // before SetUp builds the scene.
    ScriptedInput& input = ScriptedInput::Install(world);
    Canvas* canvas = nullptr;
    Button* play = nullptr;
    Button* next = nullptr;
    Button* locked = nullptr;
    Image* picture = nullptr;
};

TEST_F(UiControlsRenderTest, RoundedButtonsShowTheirStateAndLabelsStayReadable) {
    // The scene runs one step before the pointer acts, so the press falls in a later step. The
    // point (120, 560) lies in the NEXT button, which spans 70 to 470 across and 520 to 650 up,
    // and the button is still held when the frame is read.
    world.Step();
    input.MovePointer({120, 560});
    input.PressButton();
    const gl::PixelImage image = Frame();

    // Each sample lies 20 pixels in from its button's lower left corner along both axes. That is
    // about 40 pixels from the centre of the 48 pixel corner arc, so it falls inside the rounded
    // shape, yet well left of the centred label.
    const glm::vec4 normal = image.At(90, 720);
    const glm::vec4 pressed = image.At(90, 540);
    const glm::vec4 disabled = image.At(90, 360);
    EXPECT_NEAR(normal.r, kOrange.r, 0.03f);
    EXPECT_NEAR(normal.g, kOrange.g, 0.03f);
    EXPECT_LT(Luminance(pressed), Luminance(normal) - 0.08f) << "the held button is darker";
    EXPECT_LT(std::abs(Luminance(disabled) - Luminance(kBackground)),
              std::abs(Luminance(normal) - Luminance(kBackground)))
        << "the locked button fades towards the background";
    // The corner of a rounded button shows the background.
    EXPECT_NEAR(image.At(72, 702).b, kBackground.b, 0.03f);
    // At 65 pixels up, the sample is on the straight part of the side, between the arcs that end
    // at 48 and begin again at 82, so even 2 pixels in from the edge is orange.
    EXPECT_NEAR(image.At(72, 765).r, kOrange.r, 0.03f) << "the straight edge is filled";

    // The label: white glyphs ringed by the dark outline inside the button.
    int white = 0;
    int outline = 0;
    for (int y = 700; y < 830; ++y) {
        for (int x = 70; x < 470; ++x) {
            const glm::vec4 c = image.At(x, y);
            white += c.r > 0.95f && c.g > 0.95f && c.b > 0.95f ? 1 : 0;
            // Matches the outline's 0.35 red and 0.12 green. The background is as low in red, but
            // its green of 0.2 keeps it out of the count.
            outline += c.r < 0.4f && c.g < 0.15f ? 1 : 0;
        }
    }
    EXPECT_GT(white, 1500);
    EXPECT_GT(outline, 200);
}

// The box around the white glyph pixels of the PLAY label, in the band its button can grow into
// (up to 1.15 times its size from its lower left corner); empty when there are none.
glm::ivec2 PlayLabelInk(const gl::PixelImage& image) {
    // The low corner starts beyond the image and the high one before it, so the first white pixel
    // sets both. If none is found, high stays left of low and the result is zero; otherwise one is
    // added because both ends are included, making a single pixel 1x1.
    glm::ivec2 low(kWidth, kHeight);
    glm::ivec2 high(-1, -1);
    // The band ends below the caption, whose box begins at 860, so the caption's glyphs are not
    // measured.
    for (int y = 700; y < 850; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const glm::vec4 c = image.At(x, y);
            if (c.r > 0.95f && c.g > 0.95f && c.b > 0.95f) {
                low = glm::min(low, glm::ivec2(x, y));
                high = glm::max(high, glm::ivec2(x, y));
            }
        }
    }
    return high.x >= low.x ? high - low + 1 : glm::ivec2(0);
}

TEST_F(UiControlsRenderTest, ALabelGrowsAndShrinksWithTheScaleOfItsButton) {
    const glm::vec2 upright(PlayLabelInk(Frame()));
    // Without a label of real width here, the comparisons below would be between numbers near zero
    // and would prove little.
    ASSERT_GT(upright.x, 100.0f);
    // Each scale replaces the one before, so every size is compared with the unscaled label. Zero
    // expects no ink beyond the tolerance, and 1.1 makes the button 143 pixels high, up to 843 and
    // still within the measured band.
    for (const float scale : {0.0f, 0.5f, 1.1f}) {
        SCOPED_TRACE(scale);
        play->transform()->SetLocalScale(glm::vec3(scale));
        const glm::vec2 ink(PlayLabelInk(Frame()));
        EXPECT_NEAR(ink.x, upright.x * scale, 4.0f) << "as wide as the button is scaled";
        EXPECT_NEAR(ink.y, upright.y * scale, 4.0f) << "as tall as the button is scaled";
    }
}

TEST_F(UiControlsRenderTest, AButtonsCornersAreRoundedAsItIsScaled) {
    // Twice as large about its bottom-left corner, the button's corners round by twice its
    // 48 pixels: 21 pixels in from the corner along the diagonal lies outside a 96-pixel arc
    // and inside a 48-pixel one.
    play->transform()->SetLocalScale(glm::vec3(2.0f));
    const gl::PixelImage image = Frame();
    // The point is 75 pixels short of the 96 pixel arc's centre on both axes, about 106 away and
    // so outside it. With a 48 pixel arc it would be 27 short, about 38 away, and show orange.
    const glm::vec4 corner = image.At(70 + 21, 700 + 21);
    // The same distance in from the left, but 130 pixels up the doubled height of 260, where the
    // side is straight.
    const glm::vec4 edge = image.At(70 + 21, 700 + 130);
    EXPECT_NEAR(corner.r, kBackground.r, 0.05f);
    EXPECT_NEAR(corner.b, kBackground.b, 0.05f);
    EXPECT_NEAR(edge.r, kOrange.r, 0.05f) << "the button itself is drawn there";
    EXPECT_NEAR(edge.b, kOrange.b, 0.05f);
}

TEST_F(UiControlsRenderTest, SpritesAndFillsShowInTheirRectangles) {
    const gl::PixelImage image = Frame();
    // The sprite's top-left quarter is red, its bottom-right white.
    const glm::vec4 topLeft = image.At(100, 220);
    const glm::vec4 bottomRight = image.At(180, 140);
    EXPECT_GT(topLeft.r, 0.9f);
    EXPECT_LT(topLeft.g, 0.1f);
    EXPECT_GT(bottomRight.g, 0.9f);
    EXPECT_GT(bottomRight.b, 0.9f);
    // The bar is filled to its middle.
    EXPECT_GT(image.At(340, 180).g, 0.8f);
    EXPECT_LT(image.At(400, 180).g, 0.2f);
}

TEST_F(UiControlsRenderTest, AFocusedTextFieldShowsItsSelectionAndCaretOnOneLine) {
    RectTransform* box = Element("Name", {260, 30, 240, 80});
    auto* background = box->gameObject()->AddComponent<Image>();
    background->cornerRadius = 16;
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->selectionColor = {0.2f, 0.5f, 1.0f, 1.0f};
    // The text's box leaves 16 pixels free on each side of the 240 pixel field, and the words set
    // below are too long for it, so they would run out of the field if nothing cut them.
    Text* label = Label(Element("Text", {16, 0, 208, 80}, box->transform()), "", 36);
    label->color = {0.1f, 0.1f, 0.1f, 1.0f};
    label->fontStyle = FontStyle::Normal;
    label->alignment = TextAnchor::MiddleLeft;
    field->textComponent = label;
    field->SetText("a long name that runs past the field");
    field->ActivateInputField();
    field->SetSelection(2, 6);

    const gl::PixelImage image = Frame();
    int selected = 0;
    int outside = 0;
    // The scanned area holds the field with a margin around it and stays clear of the picture,
    // which ends at x 220, and of the bar, which starts at y 160.
    for (int y = 0; y < 130; ++y) {
        for (int x = 240; x < kWidth; ++x) {
            const glm::vec4 c = image.At(x, y);
            // The background's blue of 0.38 is above the limit, so bare background outside the
            // field is not taken for text.
            const bool dark = c.r < 0.3f && c.g < 0.3f && c.b < 0.3f;
            const bool inField = x >= 260 && x < 500 && y >= 30 && y < 110;
            selected += inField && c.b > 0.9f && c.r < 0.35f ? 1 : 0;
            outside += dark && !inField ? 1 : 0;
        }
    }
    EXPECT_GT(selected, 400) << "the selected characters are highlighted";
    EXPECT_EQ(outside, 0) << "the text is cut at the field's edges";
}

TEST_F(UiControlsRenderTest, AnOpenOptionListCoversWhatIsBelowAndAScrollViewClipsItsContent) {
    // A scroll view at the left bottom whose long red column shows only inside the view.
    RectTransform* view = Element("View", {20, 20, 200, 60});
    view->gameObject()->AddComponent<RectMask>();
    // Relative to the view, the column reaches from -340 to 60, which puts its top level with the
    // view's top. It fills the view completely and hangs 340 pixels below it, where the mask has
    // to cut it.
    RectTransform* column = Element("Column", {0, -340, 200, 400}, view->transform());
    column->gameObject()->AddComponent<Image>()->color = {0.9f, 0.1f, 0.1f, 1.0f};
    view->gameObject()->AddComponent<ScrollRect>()->content = column;

    RectTransform* box = Element("Kind", {70, 620, 400, 70});
    auto* background = box->gameObject()->AddComponent<Image>();
    background->cornerRadius = 20;
    auto* kind = box->gameObject()->AddComponent<Dropdown>();
    Text* caption = Label(Element("Caption", {24, 0, 352, 70}, box->transform()), "", 34);
    caption->color = {0.1f, 0.1f, 0.15f, 1.0f};
    caption->alignment = TextAnchor::MiddleLeft;
    kind->captionText = caption;
    kind->AddOptions({"E-mail", "User id", "Wallet"});
    kind->SetValue(1);
    kind->Show();

    const gl::PixelImage image = Frame();
    // The list's rows cover the NEXT button below the dropdown.
    const glm::vec4 row = image.At(90, 560);
    EXPECT_GT(row.b, 0.8f) << "a list row, not the orange button";
    int red = 0;
    for (int y = 0; y < 140; ++y) {
        for (int x = 0; x < 240; ++x) {
            const glm::vec4 c = image.At(x, y);
            const bool inView = x >= 20 && x < 220 && y >= 20 && y < 80;
            // A red pixel outside the view takes away 1000, more than it could ever add, so even
            // one makes the total miss 12000. The lower part of the checker picture is also
            // scanned, but its blue and white fail the colour test.
            red += c.r > 0.8f && c.g < 0.2f ? (inView ? 1 : -1000) : 0;
        }
    }
    EXPECT_EQ(red, 200 * 60) << "the column fills the view and nothing outside it";
}

}  // namespace
}  // namespace engine::ui_render_test
