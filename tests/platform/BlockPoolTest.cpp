#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/BlockPool.h"

// Blocks of every size class, its edges and the heap's sizes beyond: each aligned, wholly writable and apart
// from every other, also once freed blocks are given again.
TEST(BlockPool, BlocksOfEverySizeAreAlignedAndApartAlsoWhenGivenAgain) {
    const std::vector<std::size_t> sizes{1, 15, 16, 17, 100, 1023, 1024, 1025, 70000};
    std::vector<std::pair<std::byte*, std::size_t>> blocks;
    const auto make = [&](std::size_t bytes) {
        auto* block = static_cast<std::byte*>(BlockPool::Allocate(bytes));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << bytes;
        std::memset(block, 0xAB, bytes);
        blocks.emplace_back(block, bytes);
    };
    for (int round = 0; round < 600; ++round)
        for (std::size_t bytes : sizes) make(bytes);
    // Every other block goes back and is made again.
    for (std::size_t i = 0; i < blocks.size(); i += 2) BlockPool::Free(blocks[i].first, blocks[i].second);
    std::vector<std::pair<std::byte*, std::size_t>> kept;
    for (std::size_t i = 1; i < blocks.size(); i += 2) kept.push_back(blocks[i]);
    blocks = std::move(kept);
    for (int round = 0; round < 300; ++round)
        for (std::size_t bytes : sizes) make(bytes);

    std::sort(blocks.begin(), blocks.end());
    for (std::size_t i = 1; i < blocks.size(); ++i)
        ASSERT_LE(blocks[i - 1].first + blocks[i - 1].second, blocks[i].first) << "blocks overlap";
    for (const auto& [block, bytes] : blocks) BlockPool::Free(block, bytes);
}
