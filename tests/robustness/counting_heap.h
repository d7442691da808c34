#pragma once
// Counts heap allocations while a watch is open: this program replaces the global operator new
// and, where the build wraps them (MURIK_MALLOC_WRAPPED), its own calls of malloc and its kin.

namespace murik::robustness {

class HeapWatch {
public:
    HeapWatch();   // starts counting from 0
    ~HeapWatch();  // stops counting
    HeapWatch(const HeapWatch&) = delete;
    HeapWatch& operator=(const HeapWatch&) = delete;

    int allocations() const;
};

// True when calls of malloc, calloc, realloc, aligned_alloc and posix_memalign are counted too.
bool mallocCounted();

}  // namespace murik::robustness
