#pragma once
// Heap accounting for the benchmark program: the global operator new and
// delete are replaced (AllocationCounter.cpp) so that the bytes a loaded
// drawing keeps alive can be measured.

#include <cstddef>
#include <cstdint>

// Bytes currently allocated through operator new, as the allocator sizes the
// blocks (usable size, so rounding up is counted).
std::int64_t LiveHeapBytes();
// Allocations made through operator new since the program started.
std::uint64_t HeapAllocationCount();
