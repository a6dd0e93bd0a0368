/*
 * Collects the pixel rectangles of a screen's texts, buttons and cards, and checks them with test
 * expectations. LayOut takes a snapshot at the current screen size, and the Expect functions work
 * on snapshots alone, so two window shapes can be laid out in turn and compared afterwards.
 */
#include "ScreenRects.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace screen_rects {

namespace {

// The shared width is the smaller right edge minus the larger left edge, negative when the two are
// apart. Both directions must share more than half a pixel: spans 0 to 100 and 99.6 to 200 share
// 0.4 and do not count.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float across = std::min(a.max().x, b.max().x) - std::max(a.x, b.x);
    const float up = std::min(a.max().y, b.max().y) - std::max(a.y, b.y);
    return across > 0.5f && up > 0.5f;
}

// Allows the same half pixel on each side, so an edge at -0.4 still lies inside a screen that
// starts at 0.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.max().x <= outer.max().x + 0.5f && inner.max().y <= outer.max().y + 0.5f;
}

testing::Message Describe(const Placed& placed) {
    return testing::Message() << placed.name << " at " << placed.rect.x << "," << placed.rect.y
                              << " " << placed.rect.width << "x" << placed.rect.height;
}

}  // namespace

engine::Rect RectOf(const engine::Component& component) {
    // The component's object must carry a RectTransform.
    return component.gameObject()->GetComponent<engine::RectTransform>()->ScreenRect(
        engine::Screen::size());
}

ShownRects LayOut(const engine::GameObject& root) {
    ShownRects rects;
    for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>(true)) {
        rects.texts.push_back({text->gameObject()->name(), RectOf(*text)});
    }
    for (const engine::Button* button : root.GetComponentsInChildren<engine::Button>(true)) {
        rects.boxes.push_back({button->gameObject()->name(), RectOf(*button)});
    }
    for (const engine::Image* image : root.GetComponentsInChildren<engine::Image>(true)) {
        const engine::GameObject& parent = *image->transform()->parent()->gameObject();
        // The button itself is already listed above, so an image on it or directly under it would
        // add a second box for the same thing. Just the immediate parent is looked at; an image
        // deeper down counts as a card.
        const bool own = image->gameObject()->GetComponent<engine::Button>() != nullptr ||
                         parent.GetComponent<engine::Button>() != nullptr;
        // A backdrop, or a piece of one around a preview's window, runs past the screen's edges.
        const bool backdrop = image->gameObject()->name().starts_with("Backdrop");
        if (image->raycastTarget && !own && !backdrop) {
            rects.boxes.push_back({image->gameObject()->name(), RectOf(*image)});
        }
    }
    return rects;
}

void ExpectTidy(const ShownRects& rects, Window window, const std::vector<Placed>& frame) {
    const engine::Rect screen{0.0f, 0.0f, static_cast<float>(window.width),
                              static_cast<float>(window.height)};
    for (const Placed& text : rects.texts) {
        EXPECT_TRUE(Inside(text.rect, screen)) << Describe(text) << " runs off the screen";
        // Even a text that lies wholly within a frame part fails here, unlike nested boxes below.
        // With the default empty frame nothing is checked.
        for (const Placed& over : frame) {
            EXPECT_FALSE(Overlap(text.rect, over.rect))
                << Describe(text) << " under " << Describe(over);
        }
    }
    for (std::size_t i = 0; i < rects.boxes.size(); ++i) {
        const Placed& a = rects.boxes[i];
        EXPECT_TRUE(Inside(a.rect, screen)) << Describe(a) << " runs off the screen";
        // Starting at i + 1 compares each pair once and no box with itself.
        for (std::size_t j = i + 1; j < rects.boxes.size(); ++j) {
            const Placed& b = rects.boxes[j];
            // A button across 100 to 200 on a card across 0 to 300 is nested and passes, given
            // that it also fits in height; moved to 250 to 350 it sticks out and fails.
            EXPECT_TRUE(!Overlap(a.rect, b.rect) || Inside(a.rect, b.rect) ||
                        Inside(b.rect, a.rect))
                << Describe(a) << " and " << Describe(b) << " overlap";
        }
    }
}

void ExpectAsLarge(const ShownRects& turned, const ShownRects& upright) {
    // Texts are paired by index, so both snapshots must list the same texts in the same order. A
    // differing count leaves the function here, before the loop could read past the shorter list.
    ASSERT_EQ(turned.texts.size(), upright.texts.size());
    for (std::size_t i = 0; i < upright.texts.size(); ++i) {
        EXPECT_GE(turned.texts[i].rect.height, upright.texts[i].rect.height - 0.01f)
            << upright.texts[i].name << " is smaller turned on its side";
    }
}

}  // namespace screen_rects
