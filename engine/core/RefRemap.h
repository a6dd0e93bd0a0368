#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/fields/Fields.h"

namespace engine {

// Originals to copies, for every object and component of a cloned tree.
using RefRemap = std::unordered_map<ObjectId, Object*>;

// Visitor that points every handle aimed inside a cloned tree at the copy and leaves
// handles aimed elsewhere (or at nothing) as they are. Descends into lists and records.
struct RefRemapper {
    const RefRemap& remap;

    template <class F>
    void operator()(const char*, F& field) {
        Remap(field);
    }

    template <class U>
    void Remap(Ref<U>& ref) const {
        if (const auto copy = remap.find(ref.id()); copy != remap.end()) {
            // A copy has the dynamic type of its original.
            ref = Ref<U>(static_cast<U*>(copy->second));
        }
    }
    template <class E>
    void Remap(std::vector<E>& list) {
        for (E& element : list) {
            Remap(element);
        }
    }
    template <HasFields F>
    void Remap(F& record) {
        record.Fields(*this);
    }
    template <class F>
    void Remap(F&) const {}
};

}  // namespace engine
