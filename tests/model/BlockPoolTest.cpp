// The pool the drawing's elements, shapes and animations are taken from:
// objects of every size get memory of their own, aligned, that nothing else
// overwrites, from many threads at once; freed memory is used again, and
// what the pool holds is counted.
#include "model/BlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

struct Taken {
    unsigned char* p;
    std::size_t size;
    unsigned char mark;
};

// Takes count objects of the sizes in turn, each filled with a mark of its
// own; true when every object is aligned and still holds its mark after
// all were taken.
bool TakeAndCheck(std::vector<Taken>& taken, const std::vector<std::size_t>& sizes, int count, unsigned char seed)
{
    for (int i = 0; i < count; ++i) {
        const std::size_t size = sizes[static_cast<std::size_t>(i) % sizes.size()];
        auto* p = static_cast<unsigned char*>(block_pool::Allocate(size));
        const auto mark = static_cast<unsigned char>(seed + i);
        std::memset(p, mark, size);
        taken.push_back({ p, size, mark });
    }
    return std::all_of(taken.begin(), taken.end(), [](const Taken& t) {
        return reinterpret_cast<std::uintptr_t>(t.p) % alignof(std::max_align_t) == 0
            && std::all_of(t.p, t.p + t.size, [&](unsigned char c) { return c == t.mark; });
    });
}

void FreeAll(const std::vector<Taken>& taken)
{
    for (const Taken& t : taken)
        block_pool::Free(t.p, t.size);
}

// Sizes of the pool's objects and either side of its limits.
const std::vector<std::size_t> kSizes { 1, 8, 16, 17, 112, 184, 224, 1000, block_pool::kMaxPooledSize,
                                        block_pool::kMaxPooledSize + 1, 5000 };

} // namespace

TEST(BlockPool, ObjectsOfEverySizeKeepTheirOwnBytes)
{
    // More than the first blocks hold, so that new blocks are taken too.
    std::vector<Taken> taken;
    EXPECT_TRUE(TakeAndCheck(taken, kSizes, 20'000, 0));
    FreeAll(taken);
}

TEST(BlockPool, ThreadsTakingAtOnceGetSeparateMemory)
{
    constexpr int kThreads = 8;
    std::vector<std::vector<Taken>> taken(kThreads);
    std::vector<char> ok(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            ok[static_cast<std::size_t>(t)] = TakeAndCheck(taken[static_cast<std::size_t>(t)], kSizes, 5'000,
                                                           static_cast<unsigned char>(t * 31));
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_TRUE(ok[static_cast<std::size_t>(t)]) << "thread " << t;
        FreeAll(taken[static_cast<std::size_t>(t)]);
    }
}

TEST(BlockPool, FreedMemoryIsTakenAgainBySameSizedObjectsAndCounted)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer every object comes from the general allocator";
#endif
    const std::int64_t inUse = block_pool::BytesInUseByThisThread();
    std::vector<Taken> first;
    ASSERT_TRUE(TakeAndCheck(first, { 112, 184 }, 1'000, 0));
    // What the pool holds is counted, at the sizes it rounds up to.
    EXPECT_EQ(block_pool::BytesInUseByThisThread() - inUse, 500 * (112 + 192));
    std::set<unsigned char*> freed;
    for (const Taken& t : first)
        freed.insert(t.p);
    FreeAll(first);

    std::vector<Taken> second;
    ASSERT_TRUE(TakeAndCheck(second, { 112, 184 }, 1'000, 7));
    EXPECT_TRUE(std::all_of(second.begin(), second.end(), [&](const Taken& t) { return freed.count(t.p) == 1; }));
    FreeAll(second);
    EXPECT_EQ(block_pool::BytesInUseByThisThread(), inUse);
}
