#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const noexcept {
    return gameObject_->transform();
}

const std::string& Component::name() const noexcept {
    return gameObject_->name();
}

}  // namespace engine
