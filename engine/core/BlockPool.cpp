#include "engine/core/BlockPool.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <new>
#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

namespace engine {
namespace {

constexpr std::size_t RoundUp(std::size_t size, std::size_t multiple) {
    return (size + multiple - 1) / multiple * multiple;
}

// Slabs start on a cache line (they are aligned to their size) and their header takes whole
// lines, so blocks whose size is a multiple of a line start on one too.
constexpr std::size_t kCacheLine = 64;
constexpr std::size_t kWordBits = 64;

// An arena of BlockPool::kArenaBytes aligned to its size: twice that mapped, the ends cut
// off. Huge pages are a request; where the kernel has none the arena is on small pages.
std::byte* MapArena() {
    constexpr std::size_t kBytes = BlockPool::kArenaBytes;
    void* mapped =
        mmap(nullptr, 2 * kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    auto* start = static_cast<std::byte*>(mapped);
    auto* arena =
        reinterpret_cast<std::byte*>(RoundUp(reinterpret_cast<std::uintptr_t>(start), kBytes));
    if (arena != start) {
        munmap(start, static_cast<std::size_t>(arena - start));
    }
    munmap(arena + kBytes, static_cast<std::size_t>(start + 2 * kBytes - (arena + kBytes)));
    madvise(arena, kBytes, MADV_HUGEPAGE);
    return arena;
}

}  // namespace

// The header at the start of a slab, followed by its map of free blocks: one bit a block,
// set while the block is free.
struct BlockPool::Slab {
    // Position in the pool's slabs by address.
    std::size_t index;
    std::size_t freeCount;
    // No word of the map before this one has a bit set.
    std::size_t firstFreeWord;

    std::uint64_t* FreeMap() noexcept {
        return reinterpret_cast<std::uint64_t*>(reinterpret_cast<std::byte*>(this) + sizeof(Slab));
    }
};

BlockPool::BlockPool(std::size_t blockSize, std::size_t slabBytes)
    : blockSize_(RoundUp(std::max<std::size_t>(blockSize, 1), kBlockAlignment)),
      slabBytes_(std::bit_ceil(std::max(slabBytes, kCacheLine))) {
    for (;;) {
        const std::size_t words = (slabBytes_ / blockSize_ + kWordBits - 1) / kWordBits;
        headerBytes_ = RoundUp(sizeof(Slab) + words * sizeof(std::uint64_t), kCacheLine);
        if (slabBytes_ >= headerBytes_ + blockSize_) {
            break;
        }
        slabBytes_ *= 2;
    }
    blocksPerSlab_ = (slabBytes_ - headerBytes_) / blockSize_;
}

BlockPool::~BlockPool() {
    for (Slab* slab : slabs_) {
        ASAN_UNPOISON_MEMORY_REGION(slab, slabBytes_);
        if (!InArena(slab)) {
            ::operator delete (slab, std::align_val_t{slabBytes_});
        }
    }
    for (std::byte* arena : arenas_) {
        munmap(arena, kArenaBytes);
    }
}

void* BlockPool::Allocate() {
    while (firstWithFree_ < slabs_.size() && slabs_[firstWithFree_]->freeCount == 0) {
        ++firstWithFree_;
    }
    if (firstWithFree_ == slabs_.size()) {
        AddSlab();
    }
    Slab& slab = *slabs_[firstWithFree_];
    std::uint64_t* map = slab.FreeMap();
    while (map[slab.firstFreeWord] == 0) {
        ++slab.firstFreeWord;
    }
    std::uint64_t& word = map[slab.firstFreeWord];
    const auto bit = static_cast<std::size_t>(std::countr_zero(word));
    word &= word - 1;
    --slab.freeCount;
    std::byte* block = reinterpret_cast<std::byte*>(&slab) + headerBytes_ +
                       (slab.firstFreeWord * kWordBits + bit) * blockSize_;
    ASAN_UNPOISON_MEMORY_REGION(block, blockSize_);
    return block;
}

void BlockPool::Free(void* block) noexcept {
    Slab& slab = *SlabOf(block);
    const auto offset = static_cast<std::size_t>(static_cast<std::byte*>(block) -
                                                 reinterpret_cast<std::byte*>(&slab));
    const std::size_t index = (offset - headerBytes_) / blockSize_;
    const std::size_t wordIndex = index / kWordBits;
    slab.FreeMap()[wordIndex] |= std::uint64_t{1} << (index % kWordBits);
    ++slab.freeCount;
    slab.firstFreeWord = std::min(slab.firstFreeWord, wordIndex);
    firstWithFree_ = std::min(firstWithFree_, slab.index);
    ASAN_POISON_MEMORY_REGION(block, blockSize_);
}

BlockPool::Slab* BlockPool::SlabOf(const void* block) const noexcept {
    return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(slabBytes_ - 1));
}

// Called when every slab is full, so the new one is the only one with free blocks.
void BlockPool::AddSlab() {
    slabs_.reserve(slabs_.size() + 1);
    void* bytes = SlabBytes();
    auto* slab = new (bytes) Slab{0, blocksPerSlab_, 0};
    std::uint64_t* map = slab->FreeMap();
    const std::size_t fullWords = blocksPerSlab_ / kWordBits;
    std::fill(map, map + fullWords, ~std::uint64_t{0});
    if (const std::size_t rest = blocksPerSlab_ % kWordBits; rest != 0) {
        map[fullWords] = (std::uint64_t{1} << rest) - 1;
    }
    const auto at = std::lower_bound(slabs_.begin(), slabs_.end(), slab, std::less<Slab*>());
    firstWithFree_ = static_cast<std::size_t>(at - slabs_.begin());
    slabs_.insert(at, slab);
    for (std::size_t i = firstWithFree_; i < slabs_.size(); ++i) {
        slabs_[i]->index = i;
    }
    ASAN_POISON_MEMORY_REGION(static_cast<std::byte*>(bytes) + headerBytes_,
                              slabBytes_ - headerBytes_);
}

void* BlockPool::SlabBytes() {
    if (slabBytes_ > kArenaBytes || slabs_.size() * slabBytes_ < kHeapSlabBytes) {
        return ::operator new (slabBytes_, std::align_val_t{slabBytes_});
    }
    if (arenaNext_ == arenaEnd_) {
        arenas_.reserve(arenas_.size() + 1);
        arenaNext_ = MapArena();
        arenaEnd_ = arenaNext_ + kArenaBytes;
        arenas_.push_back(arenaNext_);
    }
    void* bytes = arenaNext_;
    arenaNext_ += slabBytes_;
    return bytes;
}

bool BlockPool::InArena(const void* slab) const noexcept {
    const auto* arena = reinterpret_cast<const std::byte*>(reinterpret_cast<std::uintptr_t>(slab) &
                                                           ~(kArenaBytes - 1));
    return std::find(arenas_.begin(), arenas_.end(), arena) != arenas_.end();
}

}  // namespace engine
