/*
 * Checks how canvases and rect transforms turn anchors, pivots, offsets and scales into
 * rectangles, and how hit tests pick a graphic from them. The helpers build small hierarchies
 * below a canvas. A screen size passed to each query gives the canvas its scale factor, and
 * rectangles are worked out parent first, in canvas units, then scaled to pixels. Objects are
 * created without naming a world, so each test has a World in place before it builds anything.
 * Group opacity, fill bounds and reading elements from JSON are covered as well.
 */
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/TemplateJson.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRaycast.h"

namespace engine::ui_test {
namespace {

// A phone screen half the canvas's reference resolution: one pixel is two canvas units.
const glm::vec2 kScreen(540.0f, 960.0f);

// Compares field by field with a small tolerance, because scaled and anchored rectangles come from
// float arithmetic. A failure then names the field that is off.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// The layout fields of a RectTransform as an aggregate, so the tables below can list them in this
// order. An empty `{}` means 100 x 100 units, centred in the parent.
struct Layout {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
};

// With anchors on opposite corners and no size delta, the element fills its parent exactly.
const Layout kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// Creates an object with the given layout and, if G is named, one more component of that type. The
// RectTransform is returned either way, so callers fetch the other component with GetComponent. A
// null parent makes an object with nothing above it.
template <class G = void>
RectTransform* Element(const char* name, Transform* parent, const Layout& layout) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = layout.anchorMin;
    rect->anchorMax = layout.anchorMax;
    rect->pivot = layout.pivot;
    rect->anchoredPosition = layout.anchoredPosition;
    rect->sizeDelta = layout.sizeDelta;
    // The branch must be discarded at compile time, since AddComponent<void> could not be
    // instantiated.
    if constexpr (!std::is_void_v<G>) {
        object->AddComponent<G>();
    }
    return rect;
}

Canvas* MakeCanvas(const char* name) {
    return GameObject::Create(name)->AddComponent<Canvas>();
}

// The rectangle spans x from 10 up to but not including 40, and y from 20 up to but not including
// 60. Neighbours that share an edge therefore never both contain a point on it.
TEST(RectTest, ContainsTheLowerEdgesOnly) {
    const Rect rect{10, 20, 30, 40};
    EXPECT_TRUE(rect.Contains({10, 20}));
    EXPECT_TRUE(rect.Contains({39.9f, 59.9f}));
    EXPECT_FALSE(rect.Contains({40, 30}));
    EXPECT_FALSE(rect.Contains({20, 60}));
    EXPECT_FALSE(rect.Contains({9.9f, 30}));
    // The larger corner is passed first: MinMax sorts the corners itself.
    EXPECT_EQ(Rect::MinMax({40, 60}, {10, 20}), rect);
}

TEST(RectTransformTest, CanvasScalesToMatchWidthHeightOrABlend) {
    World world;
    Canvas* canvas = MakeCanvas("Canvas");
    struct Case {
        glm::vec2 screen;
        float match;
        float factor;
    };
    // Against the reference of 1080 x 1920, a match of 0 uses the width ratio and 1 the height
    // ratio. For a 1080 x 1080 screen these are 1 and 1080 / 1920 = 0.5625. The blend at 0.5 is
    // geometric, sqrt(1 * 0.5625) = 0.75, where a plain average would give 0.78125. A match of 7
    // is held to 1.
    const std::vector<Case> cases = {
        {{540, 960}, 0.0f, 0.5f},    {{1080, 1080}, 0.0f, 1.0f},      {{1080, 1080}, 1.0f, 0.5625f},
        {{1080, 1080}, 0.5f, 0.75f}, {{1920, 1080}, 0.0f, 16.0f / 9}, {{1080, 1080}, 7.0f, 0.5625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.factor, 1e-5f);
        EXPECT_NEAR(canvas->Size(c.screen).x, c.screen.x / c.factor, 1e-2f);
    }
    // A reference side of zero cannot be divided by, so the factor falls back to 1.
    canvas->referenceResolution = {0, 1920};
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(kScreen), 1.0f);
}

TEST(RectTransformTest, AnchorsPivotAndPositionPlaceAnElementInItsCanvas) {
    struct Case {
        const char* what;
        Layout layout;
        Rect expected;
    };
    // The size is the anchor span plus the size delta, and the pivot sits at the anchor point plus
    // the anchored position. For the top-right corner the pivot is (1080 - 10, 1920 - 20) = (1070,
    // 1900), and taking off 100 x 50 gives (970, 1850). When stretched, the pivot decides which
    // side grows: with it at the top-right, 100 extra units of width push the left edge to -100.
    const std::vector<Case> cases = {
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
         {440, 910, 200, 100}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20, 100, 50}},
        {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {970, 1850, 100, 50}},
        {"stretched with insets",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}},
         {20, 30, 1040, 1860}},
        {"top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 200}}, {0, 1710, 1080, 200}},
        {"stretched, grown from the bottom-left pivot",
         {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {100, 0}},
         {0, 0, 1180, 1920}},
        {"stretched, grown from the top-right pivot",
         {{0, 0}, {1, 1}, {1, 1}, {0, 0}, {100, 0}},
         {-100, 0, 1180, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so that canvases from earlier cases do not pile up.
        World world;
        RectTransform* element = Element("Element", MakeCanvas("Canvas")->transform(), c.layout);
        ExpectRect(element->GetWorldRect(kScreen), c.expected);
        // The scale factor is 540 / 1080 = 0.5, so pixels are half the canvas units.
        const Rect& e = c.expected;
        ExpectRect(element->ScreenRect(kScreen), {e.x / 2, e.y / 2, e.width / 2, e.height / 2});
    }
}

// A chain of canvas, panel, badge and fill in which each level is laid out in the one above, so a
// change to the canvas or the panel has to show in the elements below it.
class RectTransformNestedTest : public ::testing::Test {
protected:
    RectTransformNestedTest() {
        canvas = MakeCanvas("Canvas");
        panel = Element("Panel", canvas->transform(),
                        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}});
        badge =
            Element("Badge", panel->transform(), {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}});
        fill =
            Element("Fill", badge->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
    }

    World world;
    Canvas* canvas;
    RectTransform* panel;
    RectTransform* badge;
    RectTransform* fill;
};

TEST_F(RectTransformNestedTest, ChildrenAreLaidOutInTheirParentsRectangles) {
    // The panel is inset by 40 on each side, so its top-right corner is (1040, 1880). The badge
    // hangs 10 units inside that corner, from (1030, 1870) down to (830, 1770), and the fill is
    // inset by 10 within the badge.
    ExpectRect(panel->GetWorldRect(kScreen), {40, 40, 1000, 1840});
    ExpectRect(badge->GetWorldRect(kScreen), {830, 1770, 200, 100});
    ExpectRect(fill->GetWorldRect(kScreen), {840, 1780, 180, 80});
    ExpectRect(fill->ScreenRect(kScreen), {420, 890, 90, 40});
    EXPECT_EQ(fill->canvas(), canvas);

    // A wider screen widens the stretched panel and moves the corner badge with it.
    canvas->matchWidthOrHeight = 1.0f;
    // Matching the height gives a factor of 960 / 1920 = 0.5 and a canvas 1080 / 0.5 = 2160 units
    // wide. The panel's right edge is then 2120, the badge's 2110, and its left edge 1910.
    ExpectRect(badge->GetWorldRect({1080, 960}), {1910, 1770, 200, 100});
}

TEST_F(RectTransformNestedTest, ScaleShrinksAnElementAndItsChildrenAboutItsPivot) {
    badge->transform()->SetLocalScale({2, 2, 1});
    // The badge's pivot is its top-right corner at (1030, 1870).
    ExpectRect(badge->GetWorldRect(kScreen), {630, 1670, 400, 200});
    // Put back to 1, because the badge is measured again below and scales combine down the chain.
    badge->transform()->SetLocalScale({1, 1, 1});

    // Children shrink towards the panel's centre, not their own pivots: the badge's left edge goes
    // from 830 to 540 + (830 - 540) / 2 = 685, and its width halves to 100.
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // About the panel's centre (540, 960).
    ExpectRect(panel->GetWorldRect(kScreen), {290, 500, 500, 920});
    ExpectRect(badge->GetWorldRect(kScreen), {685, 1365, 100, 50});
    ExpectRect(fill->GetWorldRect(kScreen), {690, 1370, 90, 40});
}

TEST_F(RectTransformNestedTest, WithoutACanvasTheChainStartsFromAnEmptyRectangle) {
    RectTransform* loose =
        Element("Loose", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 5}, {10, 20}});
    EXPECT_EQ(loose->canvas(), nullptr);
    // The parent counts as a zero-size rectangle at the origin. The size is then the delta alone,
    // 10 x 20, and centring it on the pivot at (5, 5) gives (0, -5). Without a canvas there is no
    // scaling, so the screen rectangle is the same.
    ExpectRect(loose->GetWorldRect(kScreen), {0, -5, 10, 20});
    ExpectRect(loose->ScreenRect(kScreen), {0, -5, 10, 20});
    // On the canvas's own object the rectangle is the whole canvas, 540 / 0.5 by 960 / 0.5.
    ExpectRect(canvas->gameObject()->AddComponent<RectTransform>()->GetWorldRect(kScreen),
               {0, 0, 1080, 1920});
}

TEST_F(RectTransformNestedTest, EffectiveAlphaMultipliesEnabledGroupsUpTheChain) {
    EXPECT_FLOAT_EQ(EffectiveAlpha(*fill->gameObject()), 1.0f);
    canvas->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.4f;
    auto* off = fill->gameObject()->AddComponent<CanvasGroup>();
    off->alpha = 0.0f;
    off->SetEnabled(false);
    // 0.5 * 0.4 = 0.2. The badge has no group and the fill's group is disabled, so neither counts,
    // although the latter has an alpha of 0.
    EXPECT_FLOAT_EQ(EffectiveAlpha(*fill->gameObject()), 0.2f);
    EXPECT_FLOAT_EQ(EffectiveAlpha(*panel->gameObject()), 0.2f);
    EXPECT_FLOAT_EQ(EffectiveAlpha(*canvas->gameObject()), 0.5f);
    off->SetEnabled(true);
    EXPECT_FLOAT_EQ(EffectiveAlpha(*fill->gameObject()), 0.0f);
}

TEST(UiTest, ImageFillAmountStaysWithinZeroAndOne) {
    World world;
    // The JSON below names its components by type, so they have to be registered before it is
    // read.
    RegisterUiComponents();
    auto* image = Element<Image>("Bar", nullptr, {})->GetComponent<Image>();
    for (const auto& [amount, kept] :
         std::vector<std::pair<float, float>>{{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}}) {
        image->SetFillAmount(amount);
        EXPECT_FLOAT_EQ(image->fillAmount(), kept) << amount;
    }

    // Content goes through the same bound.
    std::unique_ptr<GameObject> read;
    const Json document = Json::parse(R"({"name": "Bar", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [300, 40]}},
        {"type": "Image", "fields": {"cornerRadius": 12, "fillAmount": 3, "raycastTarget": false}},
        {"type": "Text", "fields": {"text": "Go", "alignment": 4, "color": [1, 0, 0, 1]}}]})");
    // Stops the test on failure, since the lines below dereference the object that ReadTemplate
    // hands over in `read`.
    ASSERT_TRUE(ReadTemplate(document, read).ok());
    EXPECT_EQ(read->GetComponent<RectTransform>()->sizeDelta, glm::vec2(300, 40));
    EXPECT_FLOAT_EQ(read->GetComponent<Image>()->cornerRadius, 12.0f);
    EXPECT_FLOAT_EQ(read->GetComponent<Image>()->fillAmount(), 1.0f);
    EXPECT_FALSE(read->GetComponent<Image>()->raycastTarget);
    EXPECT_EQ(read->GetComponent<Text>()->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(read->GetComponent<Text>()->color, glm::vec4(1, 0, 0, 1));
}

// A canvas with a background that takes no hits, a button with a label on it, a full-screen
// image on an inactive object and a disabled one; and before it in the scene, an overlay
// canvas sorted above it with a badge in the middle of the screen.
struct HitScene {
    HitScene() {
        // Created first but given the higher sorting order, so a hit on the badge shows that
        // sorting order outranks the place in the scene.
        overlay = MakeCanvas("Overlay");
        overlay->sortingOrder = 1;
        badge = Element<Image>("Badge", overlay->transform(), {})->GetComponent<Image>();

        canvas = MakeCanvas("Canvas");
        Element<Image>("Background", canvas->transform(), kStretch)
            ->GetComponent<Image>()
            ->raycastTarget = false;
        RectTransform* buttonRect =
            Element<Image>("Button", canvas->transform(),
                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
        button = buttonRect->GetComponent<Image>();
        label = Element<Text>("Label", buttonRect->transform(), kStretch)->GetComponent<Text>();
        // This image and the next come after the button and cover the full screen, so either would
        // take the hits meant for the button if its state were ignored.
        Element<Image>("Hidden", canvas->transform(), kStretch)->gameObject()->SetActive(false);
        Element<Image>("Disabled", canvas->transform(), kStretch)
            ->GetComponent<Image>()
            ->SetEnabled(false);
    }

    [[nodiscard]] Graphic* HitAt(glm::vec2 point) { return UiRaycast(world, point, kScreen); }

    World world;
    Canvas* overlay;
    Image* badge;
    Canvas* canvas;
    Image* button;
    Text* label;
};

// Pixels: the button covers (170, 430)-(370, 530), the badge (245, 455)-(295, 505).
const glm::vec2 kCentre(270, 480);
// Inside the button, and so inside the label stretched over it, but left of the badge. Of the two,
// the label is the expected hit because it is the child.
const glm::vec2 kOnLabelOnly(180, 440);
// Only the background and the hidden and disabled images reach this point, so nothing should be
// hit.
const glm::vec2 kOffButton(10, 10);

TEST(UiTest, HitTestFindsTheTopmostTarget) {
    HitScene scene;
    EXPECT_EQ(scene.HitAt(kCentre), scene.badge) << "a higher sorting order wins";
    EXPECT_EQ(scene.HitAt(kOnLabelOnly), scene.label) << "later in the hierarchy wins";
    EXPECT_EQ(scene.HitAt(kOffButton), nullptr);
    EXPECT_FALSE(UiHitTest(scene.world, kOffButton, kScreen));
    EXPECT_TRUE(UiHitTest(scene.world, kOnLabelOnly, kScreen));

    // Now the overlay sorts below the main canvas, and the label covers the badge at the centre.
    scene.overlay->sortingOrder = -1;
    EXPECT_EQ(scene.HitAt(kCentre), scene.label);
    // The edge of the button at its right side is outside it.
    EXPECT_EQ(scene.HitAt({370, 480}), nullptr);
}

// Each case changes a fresh scene and names the graphic expected at the same point. Both parts are
// functions of the scene because its graphics do not exist until the loop builds it. Where only
// the label drops out, the hit falls through to the button behind it.
TEST(UiTest, HitTestSkipsWhatTakesNoHits) {
    struct Case {
        const char* what;
        std::function<void(HitScene&)> change;
        // Which graphic the point on the label hits afterwards.
        std::function<Graphic*(HitScene&)> hit;
    };
    const std::vector<Case> cases = {
        {"label not a target", [](HitScene& s) { s.label->raycastTarget = false; },
         [](HitScene& s) -> Graphic* { return s.button; }},
        {"label inactive", [](HitScene& s) { s.label->gameObject()->SetActive(false); },
         [](HitScene& s) -> Graphic* { return s.button; }},
        {"label disabled", [](HitScene& s) { s.label->SetEnabled(false); },
         [](HitScene& s) -> Graphic* { return s.button; }},
        {"group lets hits through",
         [](HitScene& s) {
             // The group sits on the button but also covers the label below it, so neither takes
             // the hit and nothing else is there.
             s.button->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         [](HitScene&) -> Graphic* { return nullptr; }},
        {"group lets hits through but is disabled",
         [](HitScene& s) {
             auto* group = s.button->gameObject()->AddComponent<CanvasGroup>();
             group->blocksRaycasts = false;
             // A disabled group has no say, so the label is hit as if the group were absent.
             group->SetEnabled(false);
         },
         [](HitScene& s) -> Graphic* { return s.label; }},
        {"invisible group still blocks",
         [](HitScene& s) { s.button->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f; },
         [](HitScene& s) -> Graphic* { return s.label; }},
        {"canvas disabled", [](HitScene& s) { s.canvas->SetEnabled(false); },
         [](HitScene&) -> Graphic* { return nullptr; }},
        {"label has no rect transform",
         [](HitScene& s) {
             // Adds a second text after the label. It has no rectangle to test, so it is passed
             // over and the label still takes the hit.
             GameObject::Create("Bare", s.button->transform())->AddComponent<Text>();
         },
         [](HitScene& s) -> Graphic* { return s.label; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HitScene scene;
        c.change(scene);
        EXPECT_EQ(scene.HitAt(kOnLabelOnly), c.hit(scene));
    }
}

}  // namespace
}  // namespace engine::ui_test
