#pragma once

#include <cstddef>

namespace bench {

/// Heap allocations made so far by the calling thread: every global operator new (plain, array, nothrow and aligned)
/// and every allocation through libbson's memory functions (malloc, calloc, realloc and aligned_alloc, a realloc
/// counting as one). Plain malloc calls from elsewhere are not seen. The counter is the thread's own, so the
/// service threads that idle in the background never disturb it.
std::size_t allocationsSoFar();

/// The heap allocations that `work` makes on this thread.
template <class Work>
std::size_t allocationsOf(Work&& work) {
    const std::size_t before = allocationsSoFar();
    work();
    return allocationsSoFar() - before;
}

} // namespace bench
