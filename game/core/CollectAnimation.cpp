/*
 * Awake prepares the icon copies, and Collect replays them as tweens: a scatter in local space,
 * then a staggered flight in world space. The same copies serve every burst. Each landing reports
 * through its own callback, while completion hangs on a separate timer.
 */
#include "game/core/CollectAnimation.h"

#include <cstddef>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"

void CollectAnimation::Awake() {
    engine::Transform* self = transform();
    if (self->childCount() == 0) {
        engine::log::Error("CollectAnimation on '{}' has no icon template (first child)",
                           gameObject()->name());
        return;
    }
    engine::GameObject* icon = self->GetChild(0)->gameObject();
    icon->SetActive(false);
    for (int i = 0; i < amount; ++i) {
        engine::GameObject* copy = engine::Instantiate(*icon, self);
        copy->SetActive(false);
        icons.emplace_back(copy->transform());
    }
}

void CollectAnimation::Collect(std::function<void()> onComplete,
                               std::function<void(float)> onStep) {
    if (!target) {
        throw std::logic_error("CollectAnimation on '" + gameObject()->name() + "' has no target");
    }
    const glm::vec3 destination = target->position();
    // Measured from this object, not from each scattered icon, so all flights last equally long:
    // 20 units take 2 s.
    const float flight = glm::distance(transform()->position(), destination) / MOVE_SPEED;
    const std::size_t n = icons.size();
    for (std::size_t i = 0; i < n; ++i) {
        engine::Transform* icon = icons[i].get();
        if (icon == nullptr) {
            continue;
        }
        // Tweens left from an earlier burst would compete with the new ones for the icon's
        // position.
        engine::tween::KillTweensOf(*icon);
        icon->gameObject()->SetActive(true);
        icon->SetLocalPosition(glm::vec3(0.0f));
        engine::tween::LocalMove(*icon, engine::Random::insideUnitSphere() * radius, EXPLODE_TIME);
        const float share = static_cast<float>(i) / static_cast<float>(n);
        // A Ref lets the callback notice an icon destroyed in flight; `onStep` still runs for it.
        const engine::Ref<engine::Transform> arriving(icon);
        engine::tween::Move(*icon, destination, flight)
            .SetDelay(EXPLODE_TIME + ICON_DELAY * static_cast<float>(i))
            .OnComplete([onStep, share, arriving] {
                if (onStep) {
                    onStep(share);
                }
                if (arriving) {
                    arriving->gameObject()->SetActive(false);
                }
            });
    }
    // With 10 icons and a 2 s flight this is 3.1 s, while the last icon lands at 3.05 s. With no
    // icons `onComplete` still runs.
    const float total = flight + EXPLODE_TIME + static_cast<float>(n) * ICON_DELAY;
    engine::tween::DelayedCall(
        total,
        [onComplete = std::move(onComplete)] {
            if (onComplete) {
                onComplete();
            }
        },
        true);
}
