#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <sanitizer/asan_interface.h>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/BlockPool.h"

namespace engine {
namespace {

std::uintptr_t Address(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block);
}

TEST(BlockPoolTest, BlocksFollowEachOtherAlignedAndDistinctAcrossSlabs) {
    // 40 bytes round up to 48; a slab of 1 KiB holds 20 of them, so 100 take five slabs.
    BlockPool pool(40, 1024);
    EXPECT_EQ(pool.blockSize(), 48u);
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) {
        void* block = pool.Allocate();
        EXPECT_EQ(Address(block) % BlockPool::kBlockAlignment, 0u);
        std::memset(block, i, pool.blockSize());
        blocks.push_back(block);
    }
    EXPECT_EQ(Address(blocks[1]) - Address(blocks[0]), pool.blockSize());
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
    // No block overlaps another: each still holds what was written into it.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
        EXPECT_EQ(bytes[0], i);
        EXPECT_EQ(bytes[pool.blockSize() - 1], i);
    }
    for (void* block : blocks) {
        pool.Free(block);
    }
}

TEST(BlockPoolTest, TheLowestFreeBlockIsTakenFirst) {
    BlockPool pool(64, 4096);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    void* c = pool.Allocate();
    pool.Free(c);
    pool.Free(a);
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_EQ(pool.Allocate(), c);
    // None is free again: the next block is a fresh one after c.
    void* fresh = pool.Allocate();
    EXPECT_EQ(Address(fresh), Address(c) + pool.blockSize());
    for (void* block : {a, b, c, fresh}) {
        pool.Free(block);
    }
}

// Runs of blocks freed in any order across slabs come back in address order, so a tree
// rebuilt where others were destroyed lies in the order it is built.
TEST(BlockPoolTest, BlocksFreedAcrossSlabsComeBackInAddressOrder) {
    BlockPool pool(48, 1024);
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) {
        blocks.push_back(pool.Allocate());
    }
    std::vector<void*> freed;
    for (std::size_t i = blocks.size(); i-- > 0;) {
        if (i % 3 != 1) {
            pool.Free(blocks[i]);
            freed.push_back(blocks[i]);
        }
    }
    std::sort(freed.begin(), freed.end(), std::less<void*>());
    for (void* expected : freed) {
        EXPECT_EQ(pool.Allocate(), expected);
    }
    const std::set<void*> taken(blocks.begin(), blocks.end());
    EXPECT_EQ(taken.count(pool.Allocate()), 0u);
}

// Past the slabs taken from the heap, slabs come from arenas: blocks on either side of that
// boundary and of the arenas' own do not overlap, and freed ones still come back lowest first.
TEST(BlockPoolTest, SlabsCarvedFromArenasBehaveLikeHeapSlabs) {
    BlockPool pool(64, std::size_t{64} * 1024);
    const std::size_t count = (BlockPool::kHeapSlabBytes + 2 * BlockPool::kArenaBytes) / 64;
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < count; ++i) {
        void* block = pool.Allocate();
        std::memset(block, static_cast<int>(i % 251), pool.blockSize());
        blocks.push_back(block);
    }
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
        ASSERT_EQ(bytes[0], i % 251);
        ASSERT_EQ(bytes[pool.blockSize() - 1], i % 251);
    }
    // Every third block freed, from the last one back.
    std::vector<void*> freed;
    for (std::size_t i = blocks.size(); i-- > 0;) {
        if (i % 3 == 0) {
            pool.Free(blocks[i]);
            freed.push_back(blocks[i]);
        }
    }
    // They come back in address order, with the last slab's blocks never handed out among
    // them wherever that slab lies (arenas are mapped wherever the kernel puts them), and no
    // block still in use comes back.
    const std::set<void*> inUse(blocks.begin(), blocks.end());
    std::set<void*> due(freed.begin(), freed.end());
    std::vector<void*> fresh;
    void* previous = nullptr;
    while (!due.empty()) {
        void* block = pool.Allocate();
        ASSERT_TRUE(previous == nullptr || std::less<void*>()(previous, block));
        if (due.erase(block) == 0) {
            ASSERT_EQ(inUse.count(block), 0u);
            fresh.push_back(block);
        }
        ASSERT_LT(fresh.size(), std::size_t{64} * 1024 / 64);
        previous = block;
    }
    for (void* block : blocks) {
        pool.Free(block);
    }
    for (void* block : fresh) {
        pool.Free(block);
    }
}

TEST(BlockPoolTest, FreeBlocksArePoisonedUnderTheAddressSanitizer) {
#if defined(__SANITIZE_ADDRESS__)
    BlockPool pool(32, 1024);
    auto* block = static_cast<char*>(pool.Allocate());
    EXPECT_FALSE(__asan_region_is_poisoned(block, pool.blockSize()));
    // Past the block handed out, the slab is not in use.
    EXPECT_TRUE(__asan_address_is_poisoned(block + pool.blockSize()));
    pool.Free(block);
    EXPECT_TRUE(__asan_address_is_poisoned(block));
    EXPECT_TRUE(__asan_address_is_poisoned(block + pool.blockSize() - 1));
    EXPECT_EQ(pool.Allocate(), block);
    EXPECT_FALSE(__asan_region_is_poisoned(block, pool.blockSize()));
    pool.Free(block);
#else
    GTEST_SKIP() << "built without the address sanitizer";
#endif
}

}  // namespace
}  // namespace engine
