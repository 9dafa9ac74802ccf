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
