#include "bench/AllocationCounter.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

// Replacing the global operator new and delete here covers the whole
// program, the model core included. Sizes come from the allocator itself, so
// a delete without a size is accounted just like a sized one.
//
// The counters are plain integers: the benchmarks run on the main thread
// only (none is registered with Threads()), and an atomic update on every
// allocation would weigh on the very loads being timed.

namespace {

std::int64_t g_liveBytes = 0;
std::uint64_t g_allocations = 0;
int g_counting = 0;

void* Allocate(std::size_t size)
{
    void* p = std::malloc(size != 0 ? size : 1);
    if (!p)
        throw std::bad_alloc();
    if (g_counting != 0) {
        g_liveBytes += static_cast<std::int64_t>(malloc_usable_size(p));
        ++g_allocations;
    }
    return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    void* p = std::aligned_alloc(align, rounded != 0 ? rounded : align);
    if (!p)
        throw std::bad_alloc();
    if (g_counting != 0) {
        g_liveBytes += static_cast<std::int64_t>(malloc_usable_size(p));
        ++g_allocations;
    }
    return p;
}

void Release(void* p) noexcept
{
    if (!p)
        return;
    if (g_counting != 0)
        g_liveBytes -= static_cast<std::int64_t>(malloc_usable_size(p));
    std::free(p);
}

} // namespace

HeapCounting::HeapCounting()
{
    ++g_counting;
}

HeapCounting::~HeapCounting()
{
    --g_counting;
}

std::int64_t LiveHeapBytes()
{
    return g_liveBytes;
}

std::uint64_t HeapAllocationCount()
{
    return g_allocations;
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try {
        return AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try {
        return AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
