#pragma once

#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "game/elements/Element.h"

class Level;

// What the bot makes of an element on the road.
enum class SightKind : unsigned char {
    Baby,
    Key,
    Gem,
    // Fixed hazards and barrier rows: every contact costs a baby and throws the chain back.
    Wall,
    Patrol,
    Spinner,
    // Rows of cells that each cost a number of babies once: colour gates, cubes, crates.
    ColorRow,
    CubeRow,
    CrateRow,
    // Spans the road and costs the last baby once.
    BreakWall,
    // A finish line's multiplier balloon: reached, it raises the multiplier and pays gems.
    Balloon,
};

// One element the bot can meet, at its distance along the whole level.
struct IndexedElement {
    engine::Ref<Element> element;
    SightKind kind = SightKind::Wall;
    float distance = 0.0f;
};

// The elements of a level in the order the chain reaches them, built once when play starts,
// so that each frame only the stretch just ahead of the chain is looked at.
class RoadIndex {
public:
    // Indexes every element of `level` the bot cares about, the finish lines' balloons at the
    // distance of their reach centre; elements that do nothing to the chain are left out.
    void Build(const Level& level);

    // The indexed elements whose distance lies in [from, to), nearest first.
    [[nodiscard]] std::span<const IndexedElement> Between(float from, float to) const;

    [[nodiscard]] bool Empty() const noexcept { return entries_.empty(); }

private:
    std::vector<IndexedElement> entries_;
};
