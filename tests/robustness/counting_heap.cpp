/*
 * Replaces the global operator new and delete, so that allocations made through them add to one
 * atomic counter while a HeapWatch exists. Its constructor clears the counter and turns counting
 * on, allocations() reads it, and the destructor turns counting off. With MURIK_MALLOC_WRAPPED the
 * linker also routes malloc and its kin through here, into the same counter. Counter and flag are
 * shared by the whole program, so watches must not overlap.
 */
#include "counting_heap.h"

#include <atomic>
#include <cstdlib>
#include <new>

#ifdef MURIK_MALLOC_WRAPPED
extern "C" {
// With the wrap option the linker binds these names to the library's own functions.
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* memory, std::size_t size);
void* __real_aligned_alloc(std::size_t alignment, std::size_t size);
int __real_posix_memalign(void** memory, std::size_t alignment, std::size_t size);
}
#endif

namespace murik::robustness {
namespace {

// Constant-initialised, so an operator new that runs before main finds them ready.
std::atomic<bool> watching{false};
std::atomic<int> allocationCount{0};

int counted() { return allocationCount.load(); }

void count() {
    // Relaxed order is enough, as the counter guards no other data.
    if (watching.load(std::memory_order_relaxed)) allocationCount.fetch_add(1, std::memory_order_relaxed);
}

// One count per operator new, also where malloc itself is counted.
void* allocate(std::size_t size) {
    count();
#ifdef MURIK_MALLOC_WRAPPED
    // Calls the real malloc, as the wrapped one would count the same request twice. Size 0 becomes
    // 1 because malloc(0) may return null, which would look like a failure.
    return __real_malloc(size == 0 ? 1 : size);
#else
    return std::malloc(size == 0 ? 1 : size);
#endif
}

}  // namespace

HeapWatch::HeapWatch() {
    // Cleared before counting starts, so no allocation is lost between the two steps.
    allocationCount.store(0);
    watching.store(true);
}

HeapWatch::~HeapWatch() { watching.store(false); }

int HeapWatch::allocations() const { return counted(); }

bool mallocCounted() {
#ifdef MURIK_MALLOC_WRAPPED
    return true;
#else
    return false;
#endif
}

}  // namespace murik::robustness

// Operator new may not return null; the aligned forms keep the library's own pair.
void* operator new(std::size_t size) {
    if (void* memory = murik::robustness::allocate(size)) return memory;
    throw std::bad_alloc();
}
// Forwards to the single form, which counts once and throws on failure.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return murik::robustness::allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return murik::robustness::allocate(size); }
// Matches the malloc in allocate(); frees are not counted.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

#ifdef MURIK_MALLOC_WRAPPED
// The linker sends this program's calls of malloc and its kin here (-Wl,--wrap=...).
extern "C" {
void* __wrap_malloc(std::size_t size) {
    murik::robustness::count();
    return __real_malloc(size);
}
void* __wrap_calloc(std::size_t count, std::size_t size) {
    murik::robustness::count();
    return __real_calloc(count, size);
}
void* __wrap_realloc(void* memory, std::size_t size) {
    // Counts one for each call, also when the block shrinks or stays in place.
    murik::robustness::count();
    return __real_realloc(memory, size);
}
void* __wrap_aligned_alloc(std::size_t alignment, std::size_t size) {
    murik::robustness::count();
    return __real_aligned_alloc(alignment, size);
}
int __wrap_posix_memalign(void** memory, std::size_t alignment, std::size_t size) {
    murik::robustness::count();
    return __real_posix_memalign(memory, alignment, size);
}
}
#endif
