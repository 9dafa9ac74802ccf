// Gives memory that the program has freed back to the system.
#pragma once

// Asks the C library to return the freed memory it keeps for reuse. Worth it only after something large was let go.
void ReturnFreedMemory();
