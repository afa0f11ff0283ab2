#pragma once
// Counts every operator new of the program, for benchmarks that check a steady state allocates
// nothing. Include it in exactly one file of a benchmark program: it replaces the global
// operator new and delete.

#include <atomic>
#include <cstdlib>
#include <new>

namespace BenchSupport {
inline std::atomic<long> gAllocations{0};
inline long Allocations() { return gAllocations.load(std::memory_order_relaxed); }
} // namespace BenchSupport

void* operator new(std::size_t size) {
    BenchSupport::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// g++ 12 takes the malloc in the replaced operator new for a mismatch with these.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
