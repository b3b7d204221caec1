#include "model/BlockPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define DRAVIK_POOL_BYPASSED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DRAVIK_POOL_BYPASSED 1
#endif
#endif

namespace block_pool {

#ifdef DRAVIK_POOL_BYPASSED

void* Allocate(std::size_t size)
{
    return ::operator new(size);
}

void Free(void* p, std::size_t) noexcept
{
    ::operator delete(p);
}

std::int64_t BytesInUseByThisThread()
{
    return 0;
}

#else

namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kClasses = kMaxPooledSize / kGrain;
// The first block is small, for a program that makes a few elements; each
// next one doubles, up to the largest. From the huge-page size on, a block
// is asked to be backed by huge pages: a large drawing then costs one page
// fault per 2 MiB instead of one per 4 KiB.
constexpr std::size_t kFirstBlock = std::size_t { 256 } << 10;
constexpr std::size_t kLargestBlock = std::size_t { 64 } << 20;
constexpr std::size_t kHugePage = std::size_t { 2 } << 20;

struct FreeObject {
    FreeObject* next;
};

class Pool {
public:
    void* Allocate(std::size_t size)
    {
        const std::size_t rounded = (size + kGrain - 1) & ~(kGrain - 1);
        FreeObject*& head = m_free[rounded / kGrain - 1];
        m_inUse += static_cast<std::int64_t>(rounded);
        if (head) {
            FreeObject* object = head;
            head = object->next;
            return object;
        }
        if (static_cast<std::size_t>(m_end - m_next) < rounded)
            NewBlock();
        void* object = m_next;
        m_next += rounded;
        return object;
    }

    void Free(void* p, std::size_t size) noexcept
    {
        const std::size_t rounded = (size + kGrain - 1) & ~(kGrain - 1);
        m_inUse -= static_cast<std::int64_t>(rounded);
        FreeObject*& head = m_free[rounded / kGrain - 1];
        auto* object = static_cast<FreeObject*>(p);
        object->next = head;
        head = object;
    }

private:
    void NewBlock()
    {
        // The rest of the old block is left unused: at most one object's
        // worth, out of a block of hundreds of kilobytes.
        // Straight from the system: the general allocator would only pass
        // a block this large on to it.
        const std::size_t size = m_nextBlockSize;
        void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        if (size >= kHugePage)
            ::madvise(mapped, size, MADV_HUGEPAGE); // only a wish: the pages work either way
        char* block = static_cast<char*>(mapped);
        m_next = block;
        m_end = block + size;
        m_nextBlockSize = std::min(size * 2, kLargestBlock);
    }

public:
    std::int64_t InUse() const { return m_inUse; }

private:
    std::array<FreeObject*, kClasses> m_free {};
    std::int64_t m_inUse { 0 };
    char* m_next { nullptr };
    char* m_end { nullptr };
    std::size_t m_nextBlockSize { kFirstBlock };
};

// Each thread takes from blocks of its own, without a lock. An object
// freed on another thread than the one that made it joins the freeing
// thread's lists, which is as good: blocks are never given back. Never
// destroyed: objects outlive the thread that made them, and static
// destructors free objects after this file's would run.
Pool& ThePool()
{
    thread_local Pool* pool = new Pool;
    return *pool;
}

} // namespace

void* Allocate(std::size_t size)
{
    if (size > kMaxPooledSize)
        return ::operator new(size);
    return ThePool().Allocate(size);
}

std::int64_t BytesInUseByThisThread()
{
    return ThePool().InUse();
}

void Free(void* p, std::size_t size) noexcept
{
    if (!p)
        return;
    if (size > kMaxPooledSize) {
        ::operator delete(p);
        return;
    }
    ThePool().Free(p, size);
}

#endif

} // namespace block_pool
