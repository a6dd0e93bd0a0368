/*
 * Looks up a component's name on its object, which must be set.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

const std::string& Component::name() const noexcept {
    return gameObject_->name();
}

}  // namespace engine
