// Where the program's top-level windows go on the screen.
#include "flow/window_placement.h"

#include <algorithm>

namespace {

// The start of a stretch of `length` centred in the stretch from `start` of `room`, never before `start`.
int CentredStart(int start, int room, int length) {
    return std::max(start, start + (room - length) / 2);
}

} // namespace

TRect PlacedFrame(const TRect& workArea, TSize frame) {
    return {CentredStart(workArea.Left, workArea.Width, frame.Width),
            CentredStart(workArea.Top, workArea.Height, frame.Height), frame.Width, frame.Height};
}

void PlaceInWorkArea(TPlacedWindow& window) {
    const TRect place = PlacedFrame(window.WorkArea(), window.FrameSize());
    window.MoveFrameTo(place.Left, place.Top);
}
