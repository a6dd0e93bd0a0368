#pragma once

#include "engine/core/Object.h"

namespace engine {

// Weak handle to a listener that is an engine object: an ad answer that arrives after its
// listener was destroyed reaches no one.
template <class Listener>
class AdListenerRef {
public:
    AdListenerRef() = default;
    explicit AdListenerRef(Listener* listener) {
        if (const auto* object = dynamic_cast<const Object*>(listener))
            id_ = object->id();
    }

    // The listener, or null when there was none or it is gone.
    [[nodiscard]] Listener* get() const { return dynamic_cast<Listener*>(Object::Resolve(id_)); }

private:
    ObjectId id_;
};

}  // namespace engine
