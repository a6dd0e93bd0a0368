#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Canvas;
}

// Turns `canvas`'s reference resolution to the screen's shape: upright in a portrait window, on
// its side in a landscape one, so its shorter side stays the shorter either way. Returns the
// reference's shorter and longer sides.
glm::vec2 TurnReferenceToShape(engine::Canvas& canvas, bool portrait);

// The rectangle of `component`'s object, or of `object`, as ShapeLayout::Place takes it.
engine::RectTransform& RectOf(const engine::Component& component);
engine::RectTransform& RectOf(const engine::GameObject& object);

// Lays out a canvas of panels for the screen's shape. A portrait screen scales the canvas by its
// width. A landscape window turns the reference on its side and scales it as the same screen
// held upright would (by the height, or by the width where the window is too narrow for the
// turned reference), so text reads as large as upright, and moves each listed element to its
// landscape place and size: panels that would not fit the height are arranged across the width.
class ShapeLayout : public engine::Behaviour {
public:
    // The elements that move, with their anchored positions and sizes in each shape (canvas
    // units); a landscape size of zero keeps the portrait one.
    std::vector<engine::Ref<engine::RectTransform>> elements;
    std::vector<glm::vec2> portraitPositions;
    std::vector<glm::vec2> landscapePositions;
    std::vector<glm::vec2> portraitSizes;
    std::vector<glm::vec2> landscapeSizes;

    // Records `element`'s current position and size as its portrait ones and `position` (and
    // `size`, unless zero) as its landscape ones.
    void Place(engine::RectTransform& element, const glm::vec2& position,
               const glm::vec2& size = glm::vec2{0.0f});
    // Gives the listed `element` new places in each shape, keeping its sizes; false when it is
    // not listed.
    bool Move(const engine::RectTransform& element, const glm::vec2& portrait,
              const glm::vec2& landscape);

    template <class V>
    void Fields(V& v) {
        v("elements", elements);
        v("portraitPositions", portraitPositions);
        v("landscapePositions", landscapePositions);
        v("portraitSizes", portraitSizes);
        v("landscapeSizes", landscapeSizes);
    }

protected:
    // A panel opened later shows in its shape from its first frame.
    void OnEnable() override { Apply(); }
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};
