// Gives memory that the program has freed back to the system.
#pragma once

// Asks the C library to return the freed memory it keeps for reuse. Worth it only after something large was let go.
void ReturnFreedMemory();

// Has every large block mapped apart and handed back to the system as soon as it is freed, from now on. Called before
// anything is allocated, it keeps the memory of one large picture or sound from staying with the process after use.
void ReturnLargeBlocksAtOnce();
