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
