/*
 * Finds the best path by dynamic programming over slices and lanes. Plan first sums the marks into
 * cells, then sweeps forward from the head's lane, keeping for each cell the best score, that
 * path's babies and the step it came by. Tolls that settle are applied after their slice is
 * scored, since they depend on the babies held. The best cell of the last slice is then traced
 * back into path_, which PathX reads.
 */
#include "game/bot/LanePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

LaneGrid LaneGrid::For(float halfWidth, float steerSpeed, float speed, float lookAhead) {
    LaneGrid grid;
    grid.halfWidth = halfWidth;
    // The default laneStep is the wished spacing, then adjusted so the lanes span the road
    // exactly. A halfWidth of 2.8 gives 5.6 / 0.25 = 22.4, so 23 lanes about 0.2545 apart.
    grid.lanes = static_cast<int>(std::lround(2.0f * halfWidth / grid.laneStep)) + 1;
    grid.laneStep = grid.lanes > 1 ? 2.0f * halfWidth / static_cast<float>(grid.lanes - 1) : 0.0f;
    // Keeps a standing chain from making slices of no length and TimeTo divide by zero.
    grid.speed = std::max(speed, 0.1f);
    grid.sliceLength = steerSpeed > 0.0f ? grid.laneStep * grid.speed / steerSpeed : lookAhead;
    // Bounds the work for a slow chain: 28 units ahead make about 560 slices at most.
    grid.sliceLength = std::max(grid.sliceLength, 0.05f);
    grid.slices = static_cast<int>(std::ceil(lookAhead / grid.sliceLength)) + 1;
    return grid;
}

int LaneGrid::LaneAt(float x) const noexcept {
    if (lanes <= 1) {
        return 0;
    }
    const auto lane = static_cast<int>(std::lround((x + halfWidth) / laneStep));
    return std::clamp(lane, 0, lanes - 1);
}

void LaneGrid::SlicesBetween(float from, float to, int& first, int& last) const noexcept {
    // Rounds inwards: with slices of 0.25, the span 0.6 to 1.1 gives slices 3 to 4, while 0.55 to
    // 0.7 gives first 3 and last 2, which is none.
    first = std::max(static_cast<int>(std::ceil(from / sliceLength)), 0);
    last = std::min(static_cast<int>(std::floor(to / sliceLength)), slices - 1);
}

void LanePlanner::Plan(const LaneGrid& grid, const std::vector<LaneMark>& marks, float startX,
                       int babies) {
    grid_ = grid;
    const auto cells = static_cast<std::size_t>(grid.slices) * static_cast<std::size_t>(grid.lanes);
    gain_.assign(cells, 0.0f);
    addBabies_.assign(cells, 0);
    // Minus infinity marks a cell no path reaches; adding finite scores leaves it so. From the
    // start lane the reachable cells widen by one lane a side per slice.
    best_.assign(cells, -std::numeric_limits<float>::infinity());
    babiesOf_.assign(cells, 0);
    cameFrom_.assign(cells, 0);
    settles_.clear();

    // The lanes a mark covers: those whose offset lies within it.
    const auto lanesOf = [&grid](const LaneMark& m, int& first, int& last) {
        first = std::max(static_cast<int>(std::ceil((m.left + grid.halfWidth) / grid.laneStep)), 0);
        last = std::min(static_cast<int>(std::floor((m.right + grid.halfWidth) / grid.laneStep)),
                        grid.lanes - 1);
    };
    for (const LaneMark& m : marks) {
        if (m.slice < 0 || m.slice >= grid.slices) {
            continue;
        }
        if (m.kind == LaneMark::Kind::Toll && m.settles) {
            settles_.push_back(&m);
        }
        int first = 0;
        int last = -1;
        lanesOf(m, first, last);
        for (int lane = first; lane <= last; ++lane) {
            // Overlapping marks add up. A toll's score is added here too, but its babies are taken
            // off only when it settles.
            gain_[At(m.slice, lane)] += m.gain;
            if (m.kind == LaneMark::Kind::Gain) {
                addBabies_[At(m.slice, lane)] += m.babies;
            }
        }
    }
    std::stable_sort(settles_.begin(), settles_.end(),
                     [](const LaneMark* a, const LaneMark* b) { return a->slice < b->slice; });

    const int start = grid.LaneAt(startX);
    best_[At(0, start)] = gain_[At(0, start)];
    babiesOf_[At(0, start)] = babies + addBabies_[At(0, start)];
    auto settle = settles_.begin();
    for (int k = 1; k < grid.slices; ++k) {
        for (int lane = 0; lane < grid.lanes; ++lane) {
            float best = -std::numeric_limits<float>::infinity();
            int from = lane;
            for (int step = -1; step <= 1; ++step) {
                const int before = lane + step;
                if (before < 0 || before >= grid.lanes) {
                    continue;
                }
                const float s = best_[At(k - 1, before)] + (step != 0 ? kLaneChange : 0.0f);
                // Being strict, this keeps from equal to lane when no neighbour is reachable, and
                // gives ties to the lower lane.
                if (s > best) {
                    best = s;
                    from = before;
                }
            }
            const std::size_t cell = At(k, lane);
            best_[cell] = best + gain_[cell];
            // Only the best-scoring path into a cell is kept, so this is that path's count, not
            // the most babies obtainable there.
            babiesOf_[cell] = babiesOf_[At(k - 1, from)] + addBabies_[cell];
            cameFrom_[cell] = static_cast<std::int8_t>(from - lane);
        }
        // The sorted tolls are walked once alongside k. Pickups on the same slice are already
        // counted, so they help to pay.
        for (; settle != settles_.end() && (*settle)->slice <= k; ++settle) {
            if ((*settle)->slice < k) {
                continue;
            }
            int first = 0;
            int last = -1;
            lanesOf(**settle, first, last);
            for (int lane = first; lane <= last; ++lane) {
                const std::size_t cell = At(k, lane);
                // A path with 5 babies pays a toll of 5 and goes on with 0; a toll of 6 wipes it
                // out.
                if ((*settle)->babies > babiesOf_[cell]) {
                    best_[cell] += kWipeOut;
                    babiesOf_[cell] = 0;
                } else {
                    babiesOf_[cell] -= (*settle)->babies;
                }
            }
        }
    }

    const int lastSlice = grid.slices - 1;
    int lane = 0;
    for (int i = 1; i < grid.lanes; ++i) {
        if (best_[At(lastSlice, i)] > best_[At(lastSlice, lane)]) {
            lane = i;
        }
    }
    score_ = best_[At(lastSlice, lane)];
    path_.assign(static_cast<std::size_t>(grid.slices), 0.0f);
    for (int k = lastSlice; k >= 0; --k) {
        path_[static_cast<std::size_t>(k)] = grid.LaneX(lane);
        // cameFrom_ is the offset back to the previous slice's lane; it is 0 on slice 0, so the
        // last addition changes nothing.
        lane += cameFrom_[At(k, lane)];
    }
}

float LanePlanner::PathX(int slice) const noexcept {
    // Before the first Plan there is no path, and the answer is the middle of the road.
    if (path_.empty()) {
        return 0.0f;
    }
    const auto k =
        static_cast<std::size_t>(std::clamp(slice, 0, static_cast<int>(path_.size()) - 1));
    return path_[k];
}
