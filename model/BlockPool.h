#pragma once
// Memory for the drawing's many small objects (elements, shapes,
// animations) taken from large blocks, instead of one allocation each from
// the general allocator.
//
// A drawing of a million elements makes two or three million of them when
// it is read. The general allocator pays for each: a header, a walk of its
// bins, a page fault for every fresh 4 KiB, and the same again when they
// are freed. The pool carves them one after another out of blocks (from
// 2 MiB on in huge pages where the system gives them), so an element and
// its shape, read one after the other, lie side by side. A freed object's
// memory goes on a list of its size and is used for the next object of that
// size; blocks are kept for the rest of the run. Each thread has blocks
// and lists of its own, so that taking and giving back needs no lock.
//
// Under AddressSanitizer every object comes from the general allocator, so
// that a use after free or an overrun is still caught.

#include <cstddef>
#include <cstdint>

namespace block_pool {

// Memory for an object of size bytes, aligned for any object. Sizes above
// kMaxPooledSize come from the general allocator. Thread-safe.
void* Allocate(std::size_t size);
// Gives back what Allocate(size) returned; size must be the same.
void Free(void* p, std::size_t size) noexcept;

constexpr std::size_t kMaxPooledSize = 1024;

// Bytes of the objects this thread's blocks hold (objects taken on this
// thread less those given back on it), for measuring what a drawing keeps:
// the blocks come from the system directly, unseen by operator new. 0 where
// the pool is bypassed.
std::int64_t BytesInUseByThisThread();

} // namespace block_pool

// A base that gives a class and everything derived from it the pool's
// operator new and delete. The class's destructor must be virtual where
// objects are deleted through a base pointer, so that the size reaching
// operator delete is the object's own.
class CPooledObject {
public:
    static void* operator new(std::size_t size) { return block_pool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { block_pool::Free(p, size); }
};
