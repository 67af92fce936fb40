/*
 * Counts the heap allocations of each thread by standing between the program and the malloc
 * family. Two routes lead in: the replaced operator new forms, through newBlock or newBlockOrNull,
 * and libbson, through a table of counting functions set during static initialisation. Both end in
 * `allocated`, which raises a thread-local counter that allocationsSoFar reads. Freeing is not
 * counted and goes straight to std::free, which takes blocks of malloc and aligned_alloc alike.
 */
#include "Allocations.h"

#include <bson/bson.h>

#include <cstdlib>
#include <new>

namespace bench {
namespace {

// Being the thread's own, it needs no atomic or lock. It starts from a constant, so an operator
// new that runs before main can already raise it. Nothing lowers it, so a caller takes the
// difference of two readings.
thread_local std::size_t allocations = 0;

// Hands the block back so that it can wrap a call. It counts a null block too, which is why
// newBlockOrNull tests for null first.
void* allocated(void* block) {
    ++allocations;
    return block;
}

void* countedMalloc(std::size_t size) {
    return allocated(std::malloc(size));
}

void* countedCalloc(std::size_t count, std::size_t size) {
    return allocated(std::calloc(count, size));
}

void* countedRealloc(void* block, std::size_t size) {
    return allocated(std::realloc(block, size));
}

void* countedAlignedAlloc(std::size_t alignment, std::size_t size) {
    return allocated(std::aligned_alloc(alignment, size));
}

/// Installed before main, and so before libbson allocates anything.
const bool LIBBSON_COUNTED = [] {
    bson_mem_vtable_t vtable{};
    vtable.malloc = countedMalloc;
    vtable.calloc = countedCalloc;
    vtable.realloc = countedRealloc;
    vtable.free = std::free;
    vtable.aligned_alloc = countedAlignedAlloc;
    // libbson copies the table, so the local one may end with this lambda.
    bson_mem_set_vtable(&vtable);
    return true;
}();

void* newBlockOrNull(std::size_t size, std::size_t alignment) noexcept {
    // Neither malloc nor aligned_alloc promises a block for a size of zero.
    size = size == 0 ? 1 : size;
    // An alignment of 0, which the plain forms pass, takes the malloc branch. aligned_alloc wants
    // a multiple of the alignment, so the size is rounded up: 100 bytes at 64 become (100 + 63) /
    // 64 * 64 = 128.
    void* block = alignment <= alignof(std::max_align_t)
                      ? std::malloc(size)
                      : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    return block == nullptr ? nullptr : allocated(block);
}

void* newBlock(std::size_t size, std::size_t alignment) {
    void* block = newBlockOrNull(size, alignment);
    // A throwing operator new must not return null, unlike the nothrow forms, which pass null on.
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

} // namespace

std::size_t allocationsSoFar() {
    return allocations;
}

} // namespace bench

// Every form is replaced for the whole process, the shared libraries included, so that each block is freed by the
// function that matches the one that made it, sanitizers or not. Exported, as the program hides its other symbols.
#define BENCH_EXPORTED __attribute__((visibility("default")))

BENCH_EXPORTED void* operator new(std::size_t size) {
    return bench::newBlock(size, 0);
}

BENCH_EXPORTED void* operator new[](std::size_t size) {
    return bench::newBlock(size, 0);
}

BENCH_EXPORTED void* operator new(std::size_t size, std::align_val_t alignment) {
    return bench::newBlock(size, static_cast<std::size_t>(alignment));
}

BENCH_EXPORTED void* operator new[](std::size_t size, std::align_val_t alignment) {
    return bench::newBlock(size, static_cast<std::size_t>(alignment));
}

BENCH_EXPORTED void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return bench::newBlockOrNull(size, 0);
}

BENCH_EXPORTED void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return bench::newBlockOrNull(size, 0);
}

BENCH_EXPORTED void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return bench::newBlockOrNull(size, static_cast<std::size_t>(alignment));
}

BENCH_EXPORTED void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return bench::newBlockOrNull(size, static_cast<std::size_t>(alignment));
}

BENCH_EXPORTED void operator delete(void* block) noexcept {
    std::free(block);
}

BENCH_EXPORTED void operator delete[](void* block) noexcept {
    std::free(block);
}

// free finds the size of a block by itself, so the sized and aligned forms ignore their extra
// arguments.
BENCH_EXPORTED void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

BENCH_EXPORTED void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

BENCH_EXPORTED void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}

BENCH_EXPORTED void operator delete[](void* block, std::align_val_t) noexcept {
    std::free(block);
}

BENCH_EXPORTED void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}

BENCH_EXPORTED void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}

BENCH_EXPORTED void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}

BENCH_EXPORTED void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}

BENCH_EXPORTED void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}

BENCH_EXPORTED void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}
