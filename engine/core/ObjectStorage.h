#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

// Storage of the object model: blocks of pools grouped by size, aligned to std::max_align_t,
// so that what a tree is made of when it is built or cloned sits side by side in memory.
void* AllocateObjectStorage(std::size_t bytes);
// Takes back what AllocateObjectStorage handed out for the same number of bytes.
void FreeObjectStorage(void* block, std::size_t bytes) noexcept;

// The same for transforms, which have a pool of their own: a frame's walk through a tree
// reads its transforms one after another with nothing else between them, and blocks whose
// size is a multiple of 64 bytes start on a cache line.
void* AllocateTransformStorage(std::size_t bytes);
void FreeTransformStorage(void* block, std::size_t bytes) noexcept;

// A standard allocator over that storage, for the object model's own arrays.
template <class T>
struct ObjectStorageAllocator {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    using value_type = T;

    ObjectStorageAllocator() = default;
    template <class U>
    // NOLINTNEXTLINE(google-explicit-constructor): rebinding converts implicitly
    ObjectStorageAllocator(const ObjectStorageAllocator<U>&) noexcept {}

    [[nodiscard]] T* allocate(std::size_t count) {
        return static_cast<T*>(AllocateObjectStorage(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        FreeObjectStorage(block, count * sizeof(T));
    }

    template <class U>
    friend bool operator==(ObjectStorageAllocator, ObjectStorageAllocator<U>) noexcept {
        return true;
    }
};

// Owned objects in sibling order: a transform's children, a scene's roots.
using ObjectList =
    std::vector<std::unique_ptr<GameObject>, ObjectStorageAllocator<std::unique_ptr<GameObject>>>;

}  // namespace engine
