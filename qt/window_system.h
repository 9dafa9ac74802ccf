// Pushes what the program has asked of the window system out to it at once.
#pragma once

// Sends every window-system request still waiting in the program's buffers (a new window title, freshly drawn
// pixels) without handling any event, so that it reaches the screen before the thread blocks.
void FlushWindowSystem();
