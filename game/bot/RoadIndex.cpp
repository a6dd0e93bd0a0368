/*
 * Flattens a level's parts into one list of elements sorted by distance from the level's start,
 * then answers range queries on it by binary search. Build walks the parts in order and adds up
 * their lengths, so that a position within a part becomes a distance along the whole level.
 * Ordinary parts are sorted into kinds by the concrete type of their elements, while a finish line
 * contributes only its balloons. Build must run before Between can return anything, and again if
 * the level's layout changes, as the distances are not updated afterwards.
 */
#include "game/bot/RoadIndex.h"

#include <algorithm>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/elements/BabyElement.h"
#include "game/elements/BlockObstacle.h"
#include "game/elements/BoxObstacle.h"
#include "game/elements/BreakObstacle.h"
#include "game/elements/CoinElement.h"
#include "game/elements/ColorObstacle.h"
#include "game/elements/CubeObstacle.h"
#include "game/elements/GroupElement.h"
#include "game/elements/KeyElement.h"
#include "game/elements/PatrolObstacle.h"
#include "game/elements/SimpleObstacle.h"
#include "game/elements/SpinObstacle.h"
#include "game/track/FinishLine.h"
#include "game/track/Level.h"

namespace {

// The first matching type decides the kind; an element that matches none yields nullopt, and Build
// then leaves it out.
std::optional<SightKind> KindOf(const Element& e) {
    if (dynamic_cast<const BabyElement*>(&e) != nullptr) {
        return SightKind::Baby;
    }
    if (dynamic_cast<const KeyElement*>(&e) != nullptr) {
        return SightKind::Key;
    }
    if (dynamic_cast<const CoinElement*>(&e) != nullptr) {
        return SightKind::Gem;
    }
    if (dynamic_cast<const SimpleObstacle*>(&e) != nullptr ||
        dynamic_cast<const BlockObstacle*>(&e) != nullptr) {
        return SightKind::Wall;
    }
    if (dynamic_cast<const PatrolObstacle*>(&e) != nullptr) {
        return SightKind::Patrol;
    }
    if (dynamic_cast<const SpinObstacle*>(&e) != nullptr) {
        return SightKind::Spinner;
    }
    if (dynamic_cast<const ColorObstacle*>(&e) != nullptr) {
        return SightKind::ColorRow;
    }
    if (dynamic_cast<const CubeObstacle*>(&e) != nullptr) {
        return SightKind::CubeRow;
    }
    if (dynamic_cast<const BoxObstacle*>(&e) != nullptr) {
        return SightKind::CrateRow;
    }
    if (dynamic_cast<const BreakObstacle*>(&e) != nullptr) {
        return SightKind::BreakWall;
    }
    return std::nullopt;
}

// The balloons of `finish`, at the distance along it of each one's reach centre.
void IndexBalloons(const FinishLine& finish, float start, std::vector<IndexedElement>& entries) {
    const engine::Transform& frame = *finish.transform();
    for (const engine::Ref<BonusCoinElement>& balloon : finish.bonusElements) {
        if (!balloon || !balloon->earnCoinFx) {
            continue;
        }
        const glm::vec3 centre = balloon->earnCoinFx->transform()->position();
        // Projecting on the forward axis drops the sideways and height offsets, leaving only the
        // distance along the finish line.
        const float along = glm::dot(centre - frame.position(), frame.forward());
        entries.push_back(
            {balloon.get(), SightKind::Balloon, start + std::clamp(along, 0.0f, finish.Length())});
    }
}

}  // namespace

void RoadIndex::Build(const Level& level) {
    entries_.clear();
    float start = 0.0f;
    // Parts are laid end to end: after parts of length 20 and 30, an element 5 into the third gets
    // distance 55. A null part adds no length.
    for (const engine::Ref<LevelPart>& ref : level.levelParts) {
        const LevelPart* part = ref.get();
        if (part == nullptr) {
            continue;
        }
        const float length = part->Length();
        if (const auto* finish = dynamic_cast<const FinishLine*>(part)) {
            IndexBalloons(*finish, start, entries_);
        } else {
            for (Element* e : part->gameObject()->GetComponentsInChildren<Element>()) {
                // Only the group itself is passed over; the other elements the search returns are
                // still judged one by one.
                if (dynamic_cast<const GroupElement*>(e) != nullptr) {
                    continue;
                }
                if (const std::optional<SightKind> kind = KindOf(*e)) {
                    // The road puts an element past its end at its end.
                    const float along = std::clamp(e->Position(), 0.0f, length);
                    entries_.push_back({e, *kind, start + along});
                }
            }
        }
        start += length;
    }
    // Between's binary searches need this order. Being stable, the sort keeps elements at equal
    // distances in the order they were found.
    std::stable_sort(
        entries_.begin(), entries_.end(),
        [](const IndexedElement& a, const IndexedElement& b) { return a.distance < b.distance; });
}

// With entries at 5, 10 and 15, Between(5, 15) returns the first two. The second search starts at
// `first`, so a `to` below `from` gives an empty span. The span points into entries_, so it must
// not be used after another Build.
std::span<const IndexedElement> RoadIndex::Between(float from, float to) const {
    const auto byDistance = [](const IndexedElement& e, float d) { return e.distance < d; };
    const auto first = std::lower_bound(entries_.begin(), entries_.end(), from, byDistance);
    const auto last = std::lower_bound(first, entries_.end(), to, byDistance);
    return {first, last};
}
