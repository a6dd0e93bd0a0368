#include "engine/core/Object.h"

#include <limits>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Process-wide table of live objects. Only the main thread creates, destroys and resolves.
struct ObjectTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;

    ObjectId Acquire(Object* object) {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].object = object;
        return ObjectId{index, slots[index].generation};
    }

    void Release(ObjectId id) {
        Slot& slot = slots[id.slot];
        slot.object = nullptr;
        if (slot.generation == std::numeric_limits<std::uint32_t>::max()) {
            // Every generation of this slot has been handed out: retire it for good.
            return;
        }
        ++slot.generation;
        freeSlots.push_back(id.slot);
    }

    Object* Resolve(ObjectId id) const {
        if (id.IsNull() || id.slot >= slots.size()) {
            return nullptr;
        }
        const Slot& slot = slots[id.slot];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
};

// At namespace scope rather than inside a function: resolving a handle is the hottest path
// of the engine and should not pay for a guarded static. Nothing creates objects while the
// program's statics are being initialised.
ObjectTable table;

ObjectTable& Table() {
    return table;
}

}  // namespace

Object::Object() : id_(Table().Acquire(this)) {}

Object::~Object() {
    Table().Release(id_);
}

Object* Object::Resolve(ObjectId id) noexcept {
    return Table().Resolve(id);
}

}  // namespace engine
