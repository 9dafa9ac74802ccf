// Placement scenarios: on a small screen every window of the program is centred, with its title bar on the screen.
#include "tests/e2e/e2e_scenario.h"

#include <cstdlib>

namespace {

// A common laptop screen, lower than the signal window with its title bar.
const QRect kSmallScreen(0, 0, 1366, 768);
// How far a centre may stray: the window manager's frame is not known to a window before it is framed.
constexpr int kCentreSlack = 16;

class SmallScreenTest : public TE2eScenario {
protected:
    QString Screen() const override { return "1366x768x24"; }
};

// The frame lies centred on the screen, or at its top when it is taller than the screen, and never above or left of it.
testing::AssertionResult PlacedOnScreen(const QRect& frame, const char* what) {
    const QPoint offCentre = frame.center() - kSmallScreen.center();
    const bool taller = frame.height() > kSmallScreen.height();
    const bool inside = frame.left() >= kSmallScreen.left() && frame.top() >= kSmallScreen.top();
    const bool centred =
        std::abs(offCentre.x()) <= kCentreSlack &&
        (taller ? frame.top() <= kSmallScreen.top() + kCentreSlack : std::abs(offCentre.y()) <= kCentreSlack);
    if (frame.isEmpty() || !inside || !centred) {
        return testing::AssertionFailure()
               << "expected the " << what
               << " centred on the 1366x768 screen with its top-left corner on it; its frame is " << frame.width()
               << "x" << frame.height() << " at " << frame.left() << "," << frame.top();
    }
    return testing::AssertionSuccess();
}

} // namespace

TEST_F(SmallScreenTest, windows_are_centred_with_their_title_bars_on_the_screen) {
    ASSERT_TRUE(StartService(RepliesOptions({kLoginReply, SignalReply("1", "0", "0", "1", "1", "small")})));
    ASSERT_TRUE(StartVarnolite());

    QString dialog;
    ASSERT_TRUE(WaitForPasswordDialog(dialog));
    EXPECT_TRUE(PlacedOnScreen(desktop_->FrameArea(dialog), "password dialog"));
    ASSERT_TRUE(TypePassword(dialog, "demo"));
    ASSERT_TRUE(desktop_->PressKey("Return"));

    QString window;
    ASSERT_TRUE(WaitForSignalWindow(window, 30s));
    EXPECT_TRUE(PlacedOnScreen(desktop_->FrameArea(window), "signal window"));
}
