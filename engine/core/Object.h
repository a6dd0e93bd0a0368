#pragma once

#include <cstdint>
#include <functional>
#include <new>

namespace engine {

// Identity of a live engine object: a slot in the process-wide object table plus the
// generation the slot had when the object took it. Once the object is gone the slot's
// generation moves on, so every id that named it stops resolving.
struct ObjectId {
    std::uint32_t slot = 0;
    // 0 never names an object.
    std::uint32_t generation = 0;

    [[nodiscard]] constexpr bool IsNull() const noexcept { return generation == 0; }
    friend constexpr bool operator==(ObjectId, ObjectId) noexcept = default;
};

// Base of everything a Ref can point at: game objects and their components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects are allocated from pools of blocks grouped by size (ObjectStorage.cpp), so that
    // a tree built or cloned together lies together in memory. Deleting through the virtual
    // destructor passes the size of the most derived class, which finds the pool again.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept;

    [[nodiscard]] ObjectId id() const noexcept { return id_; }

    // The live object an id names, or null once that object is gone. Inline: resolving a
    // handle is the hottest path of the engine.
    [[nodiscard]] static Object* Resolve(ObjectId id) noexcept {
        if (id.IsNull() || id.slot >= slotCount_) {
            return nullptr;
        }
        const Slot& slot = slots_[id.slot];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    friend struct ObjectTable;

    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // The process-wide table's slots as Resolve reads them, kept current by the table.
    static inline const Slot* slots_ = nullptr;
    static inline std::uint32_t slotCount_ = 0;

    ObjectId id_;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    std::size_t operator()(engine::ObjectId id) const noexcept {
        return std::hash<std::uint64_t>()((std::uint64_t{id.slot} << 32) | id.generation);
    }
};
