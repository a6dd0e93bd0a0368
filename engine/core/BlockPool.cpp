#include "engine/core/BlockPool.h"

#include <new>
#include <sanitizer/asan_interface.h>

namespace engine {
namespace {

constexpr std::size_t RoundUp(std::size_t size, std::size_t multiple) {
    return (size + multiple - 1) / multiple * multiple;
}

// Slabs start on a cache line and their header takes a whole one, so blocks whose size is a
// multiple of a line start on one too.
constexpr std::size_t kCacheLine = 64;
constexpr std::size_t kSlabHeader = kCacheLine;
constexpr std::align_val_t kSlabAlignment{kCacheLine};

}  // namespace

BlockPool::BlockPool(std::size_t blockSize, std::size_t slabBytes)
    : blockSize_(
          RoundUp(blockSize < sizeof(FreeBlock) ? sizeof(FreeBlock) : blockSize, kBlockAlignment)),
      slabBytes_(slabBytes < kSlabHeader + blockSize_ ? kSlabHeader + blockSize_ : slabBytes) {}

BlockPool::~BlockPool() {
    while (slabs_ != nullptr) {
        Slab* slab = slabs_;
        slabs_ = slab->previous;
        ASAN_UNPOISON_MEMORY_REGION(slab, slabBytes_);
        ::operator delete(slab, kSlabAlignment);
    }
}

void* BlockPool::Allocate() {
    if (free_ != nullptr) {
        FreeBlock* block = free_;
        ASAN_UNPOISON_MEMORY_REGION(block, blockSize_);
        free_ = block->next;
        return block;
    }
    if (end_ - unused_ < static_cast<std::ptrdiff_t>(blockSize_)) {
        AddSlab();
    }
    void* block = unused_;
    unused_ += blockSize_;
    ASAN_UNPOISON_MEMORY_REGION(block, blockSize_);
    return block;
}

void BlockPool::Free(void* block) noexcept {
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_;
    free_ = freed;
    ASAN_POISON_MEMORY_REGION(block, blockSize_);
}

void BlockPool::AddSlab() {
    auto* bytes = static_cast<std::byte*>(::operator new(slabBytes_, kSlabAlignment));
    auto* slab = reinterpret_cast<Slab*>(bytes);
    slab->previous = slabs_;
    slabs_ = slab;
    unused_ = bytes + kSlabHeader;
    end_ = bytes + slabBytes_;
    ASAN_POISON_MEMORY_REGION(unused_, static_cast<std::size_t>(end_ - unused_));
}

}  // namespace engine
