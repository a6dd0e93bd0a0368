#include "game/bot/RoadSight.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/elements/BonusCoinElement.h"
#include "game/elements/BoxObstacle.h"
#include "game/elements/ColorObstacle.h"
#include "game/elements/ColumnBox.h"
#include "game/elements/CubeObstacle.h"
#include "game/elements/PatrolObstacle.h"
#include "game/elements/SpinObstacle.h"
#include "game/track/FinishLine.h"

namespace {

// A shape's outline on the road in its element's frame: x sideways, z along the road.
struct Footprint {
    float x = 0.0f;
    float z = 0.0f;
    float halfWidth = 0.0f;
    float halfDepth = 0.0f;
};

// Sideways span [left, right] of the head's centre on one line across the road.
struct Span {
    float left = 1.0f;
    float right = -1.0f;
    [[nodiscard]] bool Empty() const noexcept { return left > right; }
};

// Where world point `p` lies from `element` in road units (whatever the element's scale):
// x sideways, y along the road.
glm::vec2 OnRoad(const engine::Transform& element, const glm::vec3& p) {
    const glm::vec3 d = p - element.position();
    return {glm::dot(d, element.right()), glm::dot(d, element.forward())};
}

// The outline of a live collider in the frame of `element`.
bool FootprintOf(const engine::Collider& collider, const engine::Transform& element,
                 Footprint& out) {
    if (!collider.enabled() || !collider.gameObject()->activeInHierarchy()) {
        return false;
    }
    const glm::vec2 c = OnRoad(element, collider.worldCenter());
    out.x = c.x;
    out.z = c.y;
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        out.halfWidth = out.halfDepth = sphere->worldRadius();
        return true;
    }
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        const engine::OrientedBox b = box->worldBox();
        const glm::vec3 right = element.right();
        const glm::vec3 forward = element.forward();
        out.halfWidth = out.halfDepth = 0.0f;
        for (int i = 0; i < 3; ++i) {
            out.halfWidth += std::abs(glm::dot(b.axes[i], right)) * b.halfExtents[i];
            out.halfDepth += std::abs(glm::dot(b.axes[i], forward)) * b.halfExtents[i];
        }
        return true;
    }
    return false;
}

class Marker {
public:
    Marker(const HeadPlace& head, const LaneGrid& grid, std::vector<LaneMark>& marks)
        : head_(head), grid_(grid), marks_(marks) {}

    // A pickup, taken once, on the slice nearest its middle.
    void Pickup(const Footprint& f, float along, float gain, int babies) {
        const float ahead = along + f.z - head_.distance;
        const auto slice = static_cast<int>(std::lround(ahead / grid_.sliceLength));
        const float reach = f.halfWidth + head_.radius;
        Add({LaneMark::Kind::Gain, slice, f.x - reach, f.x + reach, gain, babies, false});
    }

    // A finish balloon whose reach centre lies `side` off the road's middle, taken on the slice
    // nearest that centre.
    void Balloon(float side, float along) {
        const auto slice =
            static_cast<int>(std::lround((along - head_.distance) / grid_.sliceLength));
        Add({LaneMark::Kind::Gain, slice, side - SightScores::kBalloonAim,
             side + SightScores::kBalloonAim, SightScores::kBalloon, 0, false});
    }

    // A fixed hazard: every slice on which the head would touch it.
    void Wall(const Footprint& f, float along) {
        const float ahead = along + f.z - head_.distance;
        const float reach = head_.radius + SightScores::kWallMargin;
        int first = 0;
        int last = -1;
        grid_.SlicesBetween(ahead - f.halfDepth - reach, ahead + f.halfDepth + reach, first, last);
        for (int k = first; k <= last; ++k) {
            Add({LaneMark::Kind::Wall, k, f.x - f.halfWidth - reach, f.x + f.halfWidth + reach,
                 SightScores::kWall, 0, false});
        }
    }

    // A cell that takes `babies` before it lets the chain through: it is paid as the head
    // reaches it, and the head must not slide into it while passing beside it. The front baby
    // must be in the cell too when the head arrives, so the head keeps to it for a trail step
    // before.
    void Toll(const Footprint& f, float along, int babies) {
        const float middle = along + f.z - head_.distance;
        const float front = middle - f.halfDepth - head_.radius;
        const float back = middle + f.halfDepth + head_.radius;
        int first = 0;
        int last = -1;
        grid_.SlicesBetween(front - head_.bodyDistance, back, first, last);
        if (first > last) {
            return;
        }
        const int settle =
            std::clamp(static_cast<int>(std::ceil(front / grid_.sliceLength)), first, last);
        const float share = SightScores::kLostBaby * static_cast<float>(babies) /
                            static_cast<float>(last - first + 1);
        const float reach = f.halfWidth + head_.radius;
        for (int k = first; k <= last; ++k) {
            Add({LaneMark::Kind::Toll, k, f.x - reach, f.x + reach, share, babies, k == settle});
        }
    }

    // A hazard whose sideways span on each slice it covers comes from `spanAt(slice)`; `ahead`
    // and `reach` bound the slices along the road.
    template <class SpanAt>
    void Moving(float ahead, float reach, SpanAt spanAt) {
        int first = 0;
        int last = -1;
        grid_.SlicesBetween(ahead - reach, ahead + reach, first, last);
        for (int k = first; k <= last; ++k) {
            const Span s = spanAt(k, grid_.Ahead(k) - ahead);
            if (!s.Empty()) {
                Add({LaneMark::Kind::Wall, k, s.left - SightScores::kWallMargin,
                     s.right + SightScores::kWallMargin, SightScores::kWall, 0, false});
            }
        }
    }

    [[nodiscard]] const HeadPlace& head() const noexcept { return head_; }
    [[nodiscard]] const LaneGrid& grid() const noexcept { return grid_; }

private:
    void Add(const LaneMark& m) {
        if (m.slice >= 0 && m.slice < grid_.slices) {
            marks_.push_back(m);
        }
    }

    const HeadPlace& head_;
    const LaneGrid& grid_;
    std::vector<LaneMark>& marks_;
};

// Sideways span within `reach` of a point at (x, z) on the line z = `line`.
Span AroundPoint(float x, float z, float reach, float line) {
    const float dz = line - z;
    if (std::abs(dz) > reach) {
        return {};
    }
    const float half = std::sqrt(reach * reach - dz * dz);
    return {x - half, x + half};
}

// Sideways span within `reach` of the bar from -half·u to half·u on the line z = `line`: the
// bar's outline is convex, so its ends' discs and its body each give one span and together
// they give one.
Span AroundBar(glm::vec2 u, float half, float reach, float line) {
    Span s = AroundPoint(u.x * half, u.y * half, reach, line);
    const Span other = AroundPoint(-u.x * half, -u.y * half, reach, line);
    const auto join = [&s](const Span& t) {
        if (t.Empty()) {
            return;
        }
        s = s.Empty() ? t : Span{std::min(s.left, t.left), std::max(s.right, t.right)};
    };
    join(other);
    // The body: |p·n| <= reach and |p·u| <= half for p = (x, line).
    const glm::vec2 n{-u.y, u.x};
    Span body{-1e6f, 1e6f};
    const auto within = [&body](float a, float b, float limit) {
        // |a·x + b| <= limit.
        if (std::abs(a) < 1e-6f) {
            if (std::abs(b) > limit) {
                body = {};
            }
            return;
        }
        float lo = (-limit - b) / a;
        float hi = (limit - b) / a;
        if (lo > hi) {
            std::swap(lo, hi);
        }
        body = {std::max(body.left, lo), std::min(body.right, hi)};
    };
    within(n.x, n.y * line, reach);
    within(u.x, u.y * line, half);
    join(body);
    return s;
}

// Local position of a patrol's moving part `seconds` from now: it waits, goes from one end
// to the other, waits and comes back, over and over.
glm::vec3 PatrolAt(const PatrolObstacle& patrol, float seconds) {
    const glm::vec3 a = patrol.random ? patrol.end : patrol.start;
    const glm::vec3 b = patrol.random ? patrol.start : patrol.end;
    const float leg = patrol.delay + patrol.time;
    if (!(leg > 0.0f) || !(patrol.time > 0.0f)) {
        return patrol.move ? patrol.move->localPosition() : a;
    }
    const float phase = std::fmod(patrol.mySequence.elapsed() + seconds, 2.0f * leg);
    const bool back = phase >= leg;
    const float into = (back ? phase - leg : phase) - patrol.delay;
    const float t = std::clamp(into / patrol.time, 0.0f, 1.0f);
    return back ? b + (a - b) * t : a + (b - a) * t;
}

void MarkPatrol(const PatrolObstacle& patrol, float along, Marker& marker) {
    const engine::Transform* move = patrol.move.get();
    if (move == nullptr) {
        return;
    }
    float radius = 0.0f;
    for (const auto* ball : move->gameObject()->GetComponentsInChildren<engine::SphereCollider>()) {
        radius = std::max(radius, ball->worldRadius());
    }
    const float reach = radius + marker.head().radius;
    // The patrol's ends are local to the obstacle, in its scale.
    const glm::vec3 scale = patrol.transform()->lossyScale();
    const float ahead = along + move->localPosition().z * scale.z - marker.head().distance;
    marker.Moving(ahead, reach, [&](int slice, float line) {
        const glm::vec3 at = PatrolAt(patrol, marker.grid().TimeTo(slice));
        return AroundPoint(at.x * scale.x, 0.0f, reach, line);
    });
}

void MarkSpinner(const SpinObstacle& spinner, float along, Marker& marker) {
    const engine::Transform* arm = spinner.move.get();
    const auto* bar =
        arm != nullptr ? arm->gameObject()->GetComponent<engine::BoxCollider>() : nullptr;
    if (bar == nullptr || !(spinner.time > 0.0f)) {
        return;
    }
    const engine::OrientedBox box = bar->worldBox();
    const float half = box.halfExtents.x;
    const float reach = std::max(box.halfExtents.y, box.halfExtents.z) + marker.head().radius;
    const glm::vec3 along0 = spinner.transform()->InverseTransformDirection(box.axes[0]);
    const float degreesPerSecond = spinner.end.y / spinner.time;
    const float ahead =
        along + OnRoad(*spinner.transform(), arm->position()).y - marker.head().distance;
    marker.Moving(ahead, half + reach, [&](int slice, float line) {
        const float turn = degreesPerSecond * marker.grid().TimeTo(slice);
        const glm::vec3 d = engine::AngleAxis(turn, {0.0f, 1.0f, 0.0f}) * along0;
        const glm::vec2 u = glm::length(glm::vec2(d.x, d.z)) > 1e-4f
                                ? glm::normalize(glm::vec2(d.x, d.z))
                                : glm::vec2(1.0f, 0.0f);
        return AroundBar(u, half, reach, line);
    });
}

// The outline of a row's cell from its transform's scale, in the frame of `element`.
Footprint CellFootprint(const engine::Transform& cell, const engine::Transform& element) {
    const glm::vec2 c = OnRoad(element, cell.position());
    const glm::vec3 scale = cell.lossyScale();
    return {c.x, c.y, std::abs(scale.x) * 0.5f, std::abs(scale.z) * 0.5f};
}

// The cells of a row: `cellAt(i, footprint, babies)` tells whether cell i still stands, with
// its outline and what it costs.
template <class CellAt>
void MarkRow(std::size_t cells, float along, Marker& marker, CellAt cellAt) {
    for (std::size_t i = 0; i < cells; ++i) {
        Footprint f;
        int babies = 0;
        if (cellAt(i, f, babies) && babies > 0) {
            marker.Toll(f, along, babies);
        }
    }
}

void MarkBalloon(const BonusCoinElement& balloon, float along, Marker& marker) {
    const auto* trigger = balloon.gameObject()->GetComponent<engine::Collider>();
    const auto* finish = balloon.gameObject()->GetComponentInParent<FinishLine>();
    // A reached balloon has its trigger turned off.
    if (trigger == nullptr || !trigger->enabled() || finish == nullptr || !balloon.earnCoinFx) {
        return;
    }
    marker.Balloon(OnRoad(*finish->transform(), balloon.earnCoinFx->transform()->position()).x,
                   along);
}

void MarkColliders(const Element& e, float along, Marker& marker, SightKind kind) {
    const engine::Transform& frame = *e.transform();
    for (const engine::Collider* c : e.gameObject()->GetComponentsInChildren<engine::Collider>()) {
        Footprint f;
        if (!FootprintOf(*c, frame, f)) {
            continue;
        }
        switch (kind) {
            case SightKind::Baby:
                marker.Pickup(f, along, SightScores::kBaby, 1);
                return;
            case SightKind::Key:
                marker.Pickup(f, along, SightScores::kKey, 0);
                return;
            case SightKind::Gem:
                marker.Pickup(f, along, SightScores::kGem, 0);
                return;
            case SightKind::BreakWall:
                marker.Toll(f, along, 1);
                return;
            default:
                marker.Wall(f, along);
                break;
        }
    }
}

}  // namespace

void MarkRoadAhead(const RoadIndex& index, const HeadPlace& head, const LaneGrid& grid,
                   std::vector<LaneMark>& marks) {
    Marker marker(head, grid, marks);
    // Things just passed still count until the head is clear of them; a spinner's bar reaches
    // furthest.
    constexpr float kBehind = 3.5f;
    const float end = head.distance + grid.Ahead(grid.slices - 1) + kBehind;
    for (const IndexedElement& entry : index.Between(head.distance - kBehind, end)) {
        const Element* e = entry.element.get();
        if (e == nullptr || !e->gameObject()->activeInHierarchy()) {
            continue;
        }
        switch (entry.kind) {
            case SightKind::Patrol:
                MarkPatrol(static_cast<const PatrolObstacle&>(*e), entry.distance, marker);
                break;
            case SightKind::Spinner:
                MarkSpinner(static_cast<const SpinObstacle&>(*e), entry.distance, marker);
                break;
            case SightKind::Balloon:
                MarkBalloon(static_cast<const BonusCoinElement&>(*e), entry.distance, marker);
                break;
            case SightKind::ColorRow: {
                const auto& row = static_cast<const ColorObstacle&>(*e);
                MarkRow(std::min(row.renderers.size(), row.values.size()), entry.distance, marker,
                        [&row](std::size_t i, Footprint& f, int& babies) {
                            const engine::MeshRenderer* cell = row.renderers[i].get();
                            if (cell == nullptr || !cell->gameObject()->activeInHierarchy()) {
                                return false;
                            }
                            f = CellFootprint(*cell->transform(), *row.transform());
                            babies = row.values[i];
                            return true;
                        });
                break;
            }
            case SightKind::CubeRow: {
                const auto& row = static_cast<const CubeObstacle&>(*e);
                MarkRow(std::min(row.cubes.size(), row.values.size()), entry.distance, marker,
                        [&row](std::size_t i, Footprint& f, int& babies) {
                            const engine::Transform* cell = row.cubes[i].get();
                            if (cell == nullptr || !cell->gameObject()->activeInHierarchy()) {
                                return false;
                            }
                            f = CellFootprint(*cell, *row.transform());
                            babies = row.values[i];
                            return true;
                        });
                break;
            }
            case SightKind::CrateRow: {
                const auto& row = static_cast<const BoxObstacle&>(*e);
                MarkRow(row.columns.size(), entry.distance, marker,
                        [&row](std::size_t i, Footprint& f, int& babies) {
                            const ColumnBox* column = row.columns[i].get();
                            const engine::BoxCollider* box =
                                column != nullptr ? column->boxCollider.get() : nullptr;
                            if (box == nullptr || !FootprintOf(*box, *row.transform(), f)) {
                                return false;
                            }
                            babies = column->Height();
                            return true;
                        });
                break;
            }
            default:
                MarkColliders(*e, entry.distance, marker, entry.kind);
                break;
        }
    }
}
