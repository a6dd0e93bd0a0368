#include "engine/core/Object.h"

#include <limits>
#include <vector>

namespace engine {

// Process-wide table of live objects. Only the main thread creates, destroys and resolves.
struct ObjectTable {
    std::vector<Object::Slot> slots;
    std::vector<std::uint32_t> freeSlots;

    ObjectId Acquire(Object* object) {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
            Object::slots_ = slots.data();
            Object::slotCount_ = static_cast<std::uint32_t>(slots.size());
        }
        slots[index].object = object;
        return ObjectId{index, slots[index].generation};
    }

    void Release(ObjectId id) {
        Object::Slot& slot = slots[id.slot];
        slot.object = nullptr;
        if (slot.generation == std::numeric_limits<std::uint32_t>::max()) {
            // Every generation of this slot has been handed out: retire it for good.
            return;
        }
        ++slot.generation;
        freeSlots.push_back(id.slot);
    }
};

namespace {

// At namespace scope rather than inside a function, so that creating an object does not pay
// for a guarded static. Nothing creates objects while the program's statics are being
// initialised.
ObjectTable table;

}  // namespace

Object::Object() : id_(table.Acquire(this)) {}

Object::~Object() {
    table.Release(id_);
}

}  // namespace engine
