// Gives memory that the program has freed back to the system.
#include "qt/freed_memory.h"

// Any header of the C library says which library it is.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    // Once glibc has freed a block of many megabytes it serves blocks up to that size from its heap instead of
    // mapping them, and keeps them when they are freed: after a few huge replies the process would stay megabytes
    // above its size at rest. Other C libraries are left to their own ways.
    malloc_trim(0);
#endif
}

void ReturnLargeBlocksAtOnce() {
#if defined(__GLIBC__)
    // glibc raises its threshold for mapping a block apart to the size of each mapped block freed: after the password
    // dialog's picture, every block below 1.4 MB (the alert's samples, a long trade log) would come from the heap and
    // stay there, freed but resident. A fixed threshold, its default, keeps large blocks apart.
    constexpr int kLargeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}
