/*
 * Keeps a count per cell and shows it as number, colour and visibility. Init draws the row from
 * the counts; OnHit picks a cell with CellUnder, charges the chain, lowers that count and redraws
 * the one block. The lists are matched by index and may differ in length: Init and OnHit stop at
 * the shorter of counts and blocks, and ShowNumber skips a missing label.
 */
#include "game/elements/ColorObstacle.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "game/elements/ElementActions.h"

int ColorObstacle::MinValue() const {
    // Cells already at 0 count too: 3, 0, 5 gives 0.
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

void ColorObstacle::Init() {
    const std::size_t count = std::min(values.size(), renderers.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!renderers[i]) {
            continue;
        }
        const int value = values[i];
        renderers[i]->gameObject()->SetActive(value > 0);
        if (value <= 0) {
            continue;
        }
        ShowNumber(i, value);
        if (!colors.empty()) {
            const int last = static_cast<int>(colors.size()) - 1;
            // Count 1 takes the first colour; with 4 colours, counts 4 and 9 both take the last.
            Paint(i, colors[static_cast<std::size_t>(std::clamp(value - 1, 0, last))]);
        }
    }
}

void ColorObstacle::OnHit(engine::GameObject& baby) {
    const std::size_t count = std::min(values.size(), renderers.size());
    if (count == 0 || !renderers.front()) {
        return;
    }
    const float width = renderers.front()->transform()->localScale().x;
    const int cells = static_cast<int>(renderers.size());
    // Clamped, so a baby past either end of the row hits the outermost counted cell instead of
    // missing.
    const auto index = static_cast<std::size_t>(
        std::clamp(CellUnder(*transform(), baby, width, cells), 0, static_cast<int>(count) - 1));
    if (values[index] <= 0) {
        return;
    }
    CostFrontBaby("ColorObstacle");
    const int value = --values[index];
    if (!colors.empty()) {
        Paint(index, colors[static_cast<std::size_t>(value) % colors.size()]);
    }
    ShowNumber(index, value);
    if (renderers[index]) {
        renderers[index]->gameObject()->SetActive(value > 0);
    }
}

void ColorObstacle::ShowNumber(std::size_t index, int value) {
    if (index < texts.size() && texts[index]) {
        texts[index]->text = std::to_string(value);
    }
}

void ColorObstacle::Paint(std::size_t index, const glm::vec4& color) {
    engine::MeshRenderer* block = renderers[index].get();
    if (block == nullptr) {
        return;
    }
    if (const auto material = block->material(); material != nullptr) {
        material->color = color;
    }
}
