#pragma once

#include <cstddef>

namespace engine {

// Fixed-size blocks carved out of large slabs. Blocks handed out one after another sit side
// by side, and a freed block is the next one handed out, so whatever is built together stays
// together in memory. Slabs go back to the general heap only with the pool. Built with the
// address sanitizer, free blocks and the unused rest of a slab are poisoned, so a read or
// write through a stale pointer is still reported.
class BlockPool {
public:
    // Every block starts at a multiple of this.
    static constexpr std::size_t kBlockAlignment = alignof(std::max_align_t);

    // `blockSize` is rounded up to a multiple of kBlockAlignment.
    explicit BlockPool(std::size_t blockSize, std::size_t slabBytes = std::size_t{64} * 1024);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    [[nodiscard]] std::size_t blockSize() const noexcept { return blockSize_; }

    [[nodiscard]] void* Allocate();
    // Takes back a block this pool handed out.
    void Free(void* block) noexcept;

private:
    struct Slab {
        Slab* previous;
    };
    struct FreeBlock {
        FreeBlock* next;
    };

    void AddSlab();

    std::size_t blockSize_;
    std::size_t slabBytes_;
    Slab* slabs_ = nullptr;
    FreeBlock* free_ = nullptr;
    // The part of the newest slab that was never handed out.
    std::byte* unused_ = nullptr;
    std::byte* end_ = nullptr;
};

}  // namespace engine
