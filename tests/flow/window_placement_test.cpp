// The placement rule of the program's top-level windows: centred in the work area, top and left edges inside it.
#include "flow/window_placement.h"
#include "tests/util/case_name.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct TPlacementCase {
    const char* Name;
    TRect WorkArea;
    TSize Frame;
    int Left;
    int Top;
};

class PlacementTest : public ::testing::TestWithParam<TPlacementCase> {};

TEST_P(PlacementTest, frame_is_centred_in_the_work_area_with_its_top_left_inside) {
    const TPlacementCase& c = GetParam();
    const TRect place = PlacedFrame(c.WorkArea, c.Frame);
    EXPECT_EQ(place.Left, c.Left);
    EXPECT_EQ(place.Top, c.Top);
    EXPECT_EQ(place.Width, c.Frame.Width);
    EXPECT_EQ(place.Height, c.Frame.Height);
}

// The signal window's frame is its 934 x 784 client area with borders and a title bar (here 8 and 31 pixels); the
// password dialog's, 723 x 480 with its own.
INSTANTIATE_TEST_SUITE_P(
    Screens, PlacementTest,
    ::testing::Values(
        TPlacementCase{"FitsExactly", {0, 0, 950, 823}, {950, 823}, 0, 0},
        TPlacementCase{"LargeScreen", {0, 0, 1920, 1040}, {950, 823}, 485, 108},
        // A task bar along the top or the left moves the work area's corner; the frame is centred in what is left.
        TPlacementCase{"TaskBarOnTop", {0, 40, 1920, 1040}, {950, 823}, 485, 148},
        TPlacementCase{"TaskBarOnLeft", {62, 0, 1858, 1080}, {950, 823}, 516, 128},
        // A second monitor left of and above the primary one has negative coordinates.
        TPlacementCase{"MonitorAtNegativeCoordinates", {-1280, -1024, 1280, 984}, {739, 519}, -1010, -792},
        // Too tall: the title bar stays at the top of the area; the bottom overhangs (1366 x 768 less a task bar).
        TPlacementCase{"TallerThanTheArea", {0, 0, 1366, 728}, {950, 823}, 208, 0},
        TPlacementCase{"TallerThanAnAreaBelowATaskBar", {0, 40, 1366, 728}, {950, 823}, 208, 40},
        TPlacementCase{"WiderThanTheArea", {0, 0, 800, 600}, {950, 519}, 0, 40},
        TPlacementCase{"LargerEveryWay", {10, 20, 640, 480}, {950, 823}, 10, 20},
        // An odd room left over puts the odd pixel after the frame.
        TPlacementCase{"OddRoom", {0, 0, 1366, 768}, {739, 519}, 313, 124},
        TPlacementCase{"EmptyFrame", {0, 0, 1366, 768}, {0, 0}, 683, 384}),
    CaseName<TPlacementCase>);

// A window that reports what a face would and records where it was moved.
class TRecordingWindow : public TPlacedWindow {
public:
    TRect WorkArea() const override { return {0, 0, 1366, 768}; }
    TSize FrameSize() const override { return {950, 823}; }
    void MoveFrameTo(int left, int top) override {
        Left = left;
        Top = top;
        ++Moves;
    }

    int Left = -1;
    int Top = -1;
    int Moves = 0;
};

TEST(Placement, window_is_moved_once_to_its_place) {
    TRecordingWindow window;
    PlaceInWorkArea(window);
    EXPECT_EQ(window.Moves, 1);
    EXPECT_EQ(window.Left, 208);
    EXPECT_EQ(window.Top, 0);
}

} // namespace
