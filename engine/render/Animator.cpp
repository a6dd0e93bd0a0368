/*
 * Keeps raised trigger names in a list without duplicates, so a linear search tells whether one is
 * raised and one erase lowers it.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <utility>

namespace engine {

void Animator::SetTrigger(std::string_view name) {
    last_ = name;
    if (!IsTriggerSet(name)) {
        pending_.emplace_back(name);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(pending_, name);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(pending_.begin(), pending_.end(), name) != pending_.end();
}

bool Animator::ConsumeTrigger(std::string_view name) {
    return std::erase(pending_, name) > 0;
}

std::vector<std::string> Animator::ConsumeTriggers() {
    // The exchange hands over the list and leaves an empty one.
    return std::exchange(pending_, {});
}

}  // namespace engine
