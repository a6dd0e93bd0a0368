#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Fixed-size blocks carved out of large slabs. The block handed out is always the free one at
// the lowest address, so whatever is built together lies side by side in the order it was
// built, whatever order the blocks it reuses were freed in: a walk over it in that order
// streams forward through memory, which the processor's prefetching follows. A pool's first
// slabs come from the general heap; once they hold kHeapSlabBytes, further slabs are carved
// out of arenas of kArenaBytes, aligned to their size and asked of the kernel on huge pages,
// so that a walk through many objects does not miss the address cache on every few of them
// while a small scene reserves no more than it uses. Slabs and arenas go back only with the
// pool. Built with the address sanitizer, free blocks are poisoned, so a read or write
// through a stale pointer is still reported.
class BlockPool {
public:
    // Every block starts at a multiple of this.
    static constexpr std::size_t kBlockAlignment = alignof(std::max_align_t);
    // A huge page of the processor's, and how many bytes of slabs come from the heap first.
    static constexpr std::size_t kArenaBytes = std::size_t{2} * 1024 * 1024;
    static constexpr std::size_t kHeapSlabBytes = kArenaBytes;

    // `blockSize` is rounded up to a multiple of kBlockAlignment, `slabBytes` up to a power
    // of two that holds at least one block.
    explicit BlockPool(std::size_t blockSize, std::size_t slabBytes = std::size_t{64} * 1024);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    [[nodiscard]] std::size_t blockSize() const noexcept { return blockSize_; }

    [[nodiscard]] void* Allocate();
    // Takes back a block this pool handed out.
    void Free(void* block) noexcept;

private:
    struct Slab;

    // The slab a block lies in: slabs are aligned to their size.
    [[nodiscard]] Slab* SlabOf(const void* block) const noexcept;
    void AddSlab();
    // Where the next slab goes: the heap for the first ones and slabs larger than an arena,
    // the current arena after them.
    [[nodiscard]] void* SlabBytes();
    [[nodiscard]] bool InArena(const void* slab) const noexcept;

    std::size_t blockSize_;
    std::size_t slabBytes_;
    // The slab's header with its map of free blocks, a whole number of cache lines.
    std::size_t headerBytes_;
    std::size_t blocksPerSlab_;
    // By address; no slab before `firstWithFree_` has a free block.
    std::vector<Slab*> slabs_;
    std::size_t firstWithFree_ = 0;
    // Every arena mapped, and what is left of the last one.
    std::vector<std::byte*> arenas_;
    std::byte* arenaNext_ = nullptr;
    std::byte* arenaEnd_ = nullptr;
};

}  // namespace engine
