// Where the program's top-level windows go on the screen: one rule for every window of every face.
#pragma once

#include "flow/layout_table.h"

// A top-level window as the placement sees it. A face reports what its toolkit knows and moves the window; the
// rule itself is PlacedFrame's.
class TPlacedWindow {
public:
    virtual ~TPlacedWindow() = default;

    // The work area of the monitor the window is on, in screen pixels: the monitor less its task bar and docked bars.
    virtual TRect WorkArea() const = 0;

    // The size of the window's frame: its client area with its title bar and borders.
    virtual TSize FrameSize() const = 0;

    // Moves the window, keeping its size, so that its frame's top-left corner is at `left`, `top` on the screen.
    virtual void MoveFrameTo(int left, int top) = 0;
};

// The place of a frame of size `frame` in `workArea`: centred in it, but with its top and left edges never outside
// it, so that the title bar and the close box stay within reach. A frame larger than the area overhangs its right
// or bottom edge.
TRect PlacedFrame(const TRect& workArea, TSize frame);

// Moves `window` to its place in the work area of its monitor (PlacedFrame).
void PlaceInWorkArea(TPlacedWindow& window);
