#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"

// A row of numbered colour blocks across the road. Contact hits the block in front of the
// leading baby: while its number is above 0, the chain loses its front baby and the number
// goes down by one; the colour follows the number and a block at 0 goes away.
class ColorObstacle : public Element {
public:
    // Colour per count; at least one.
    std::vector<glm::vec4> colors;
    // One numbered block per cell, left to right.
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    // The number shown on each block.
    std::vector<engine::Ref<engine::TextMesh>> texts;
    // Count per cell.
    std::vector<int> values;

    // The smallest count of the row; 0 for a row without cells.
    [[nodiscard]] int MinValue() const;

    // Shows the blocks with a count above 0, each with its number and the colour of its count.
    void Init() override;
    void OnHit(engine::GameObject& baby) override;

    template <class V>
    void Fields(V& v) {
        Element::Fields(v);
        v("colors", colors);
        v("renderers", renderers);
        v("texts", texts);
        v("values", values);
    }

protected:
    void ManualValidate() override { Init(); }

private:
    // Shows `value` as the number on block `index`.
    void ShowNumber(std::size_t index, int value);
    // Colours block `index` through its own material, leaving the other blocks' alone.
    void Paint(std::size_t index, const glm::vec4& color);
};
