#pragma once
// Heap accounting for the benchmark program: the global operator new and
// delete are replaced (AllocationCounter.cpp) so that the bytes a loaded
// drawing keeps alive can be measured.

#include <cstddef>
#include <cstdint>

// Counting costs a look-up of the block's size on every allocation and
// free, which the program being measured does not pay: it is on only while a
// HeapCounting exists, around a pass that measures memory rather than time.
// Blocks allocated outside and freed inside such a pass make it count
// less.
class HeapCounting {
public:
    HeapCounting();
    ~HeapCounting();
    HeapCounting(const HeapCounting&) = delete;
    HeapCounting& operator=(const HeapCounting&) = delete;
};

// Bytes allocated through operator new and not freed while counting was on,
// as the allocator sizes the blocks (usable size, so rounding up is
// counted).
std::int64_t LiveHeapBytes();
// Allocations made through operator new while counting was on.
std::uint64_t HeapAllocationCount();
