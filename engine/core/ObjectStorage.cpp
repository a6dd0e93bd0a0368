// Where objects live: blocks of pools grouped by size, so the objects of a tree built or
// cloned together (its game objects, transforms, components and child lists) sit side by
// side in memory and walking the tree streams through it instead of hopping across the heap.
// A destroyed tree's blocks are the first ones the next objects of those sizes take.
//
// Built with the address sanitizer, everything comes from the general heap instead, so that a
// use after destruction and a leaked object are reported as precisely as for any other
// allocation.

#include "engine/core/ObjectStorage.h"

#include <array>
#include <new>

#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"

#if defined(__SANITIZE_ADDRESS__)
#define BRAMO_OBJECTS_ON_GENERAL_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRAMO_OBJECTS_ON_GENERAL_HEAP 1
#endif
#endif

namespace engine {

#ifndef BRAMO_OBJECTS_ON_GENERAL_HEAP

namespace {

// Requests up to this size are pooled, in classes a block alignment apart; larger ones are
// rare and come from the general heap.
constexpr std::size_t kLargestPooled = 1024;
constexpr std::size_t kClassCount = kLargestPooled / BlockPool::kBlockAlignment;

constexpr std::size_t ClassOf(std::size_t bytes) {
    return (bytes + BlockPool::kBlockAlignment - 1) / BlockPool::kBlockAlignment - 1;
}

// One pool per size class, each made on first use, and the transforms' own. Only the main
// thread creates and destroys objects (as for the object table).
struct ObjectPools {
    std::array<std::unique_ptr<BlockPool>, kClassCount> bySize;
    std::unique_ptr<BlockPool> transforms;

    BlockPool& For(std::size_t bytes) {
        std::unique_ptr<BlockPool>& pool = bySize[ClassOf(bytes)];
        if (!pool) {
            pool = std::make_unique<BlockPool>(bytes);
        }
        return *pool;
    }
};

// Never destroyed: objects held by statics are destroyed at exit, after any pool would be.
ObjectPools& Pools() {
    static auto* const pools = new ObjectPools;
    return *pools;
}

bool Pooled(std::size_t bytes) {
    return bytes != 0 && bytes <= kLargestPooled;
}

}  // namespace

void* AllocateObjectStorage(std::size_t bytes) {
    return Pooled(bytes) ? Pools().For(bytes).Allocate() : ::operator new(bytes);
}

// Every transform has the same size, so the first one sizes the pool.
void* AllocateTransformStorage(std::size_t bytes) {
    std::unique_ptr<BlockPool>& pool = Pools().transforms;
    if (!pool) {
        pool = std::make_unique<BlockPool>(bytes);
    }
    return pool->Allocate();
}

void FreeTransformStorage(void* block, std::size_t /*bytes*/) noexcept {
    Pools().transforms->Free(block);
}

void FreeObjectStorage(void* block, std::size_t bytes) noexcept {
    if (Pooled(bytes)) {
        Pools().For(bytes).Free(block);
    } else {
        ::operator delete(block);
    }
}

#else

void* AllocateObjectStorage(std::size_t bytes) {
    return ::operator new(bytes);
}

void FreeObjectStorage(void* block, std::size_t /*bytes*/) noexcept {
    ::operator delete(block);
}

void* AllocateTransformStorage(std::size_t bytes) {
    return ::operator new(bytes);
}

void FreeTransformStorage(void* block, std::size_t /*bytes*/) noexcept {
    ::operator delete(block);
}

#endif

void* Object::operator new(std::size_t size) {
    return AllocateObjectStorage(size);
}

void Object::operator delete(void* block, std::size_t size) noexcept {
    FreeObjectStorage(block, size);
}

void* Object::operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}

void Object::operator delete(void* block, std::size_t /*size*/,
                             std::align_val_t alignment) noexcept {
    ::operator delete(block, alignment);
}

}  // namespace engine
