// The pair selector: choosing a pair shows the switching notice for two seconds and changes nothing else.
#include "tests/e2e/e2e_scenario.h"

#include <iostream>
#include <thread>

namespace {

class PairNoticeTest : public E2eScenario {};
using Clock = std::chrono::steady_clock;

// The middle of the closed pair selector in the window's client area.
const QPoint kPairSelector(592 + 136, 56 + 16);

// The notice stays for the handler's two-second pause; a look at the screen takes a few tenths of a second.
constexpr double kNoticeSeconds = 2.0;
constexpr double kNoticeSlack = 1.0;

} // namespace

TEST_F(PairNoticeTest, choosing_a_pair_shows_the_notice_for_two_seconds_and_changes_nothing_else) {
    ASSERT_TRUE(startService(repliesOptions({kLoginReply, SignalReply("1", "0", "1", "0", "1", "a")})));
    ASSERT_TRUE(startVarnolite());
    QString window;
    ASSERT_TRUE(logInAsDemo(window));
    ASSERT_TRUE(waitForMarks(window, Mark::Tick, Mark::Cross, Mark::Tick, Mark::Cross, "before"));
    const SignalWindowView before = lookAtSignalWindow(window, "before");
    EXPECT_FALSE(before.noticeShown()) << "no notice belongs on a new window; " << before.describe().toStdString();

    // The list opens under a click; the keys step to the next pair and take it.
    ASSERT_TRUE(desktop_->focus(window));
    ASSERT_TRUE(desktop_->clickAt(window, kPairSelector));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(desktop_->pressKey("Down"));
    ASSERT_TRUE(desktop_->pressKey("Return"));

    SignalWindowView view = lookAtSignalWindow(window, "notice");
    ASSERT_TRUE(PollUntil(
        [&] {
            view = lookAtSignalWindow(window, "notice");
            return view.noticeShown();
        },
        5s, 50ms))
        << "expected the pair notice after choosing a pair; saw " << view.describe().toStdString();
    const Clock::time_point shown = Clock::now();
    ASSERT_TRUE(PollUntil(
        [&] {
            view = lookAtSignalWindow(window, "after-notice");
            return !view.noticeShown();
        },
        10s, 50ms))
        << "expected the notice to go again; saw " << view.describe().toStdString();
    const double seconds = std::chrono::duration<double>(Clock::now() - shown).count();
    std::cout << "The pair notice stayed for about " << seconds << " s" << std::endl;
    EXPECT_NEAR(seconds, kNoticeSeconds, kNoticeSlack);

    // The choice reaches neither the service nor the display.
    EXPECT_TRUE(waitForMarks(window, Mark::Tick, Mark::Cross, Mark::Tick, Mark::Cross, "after-notice"));
    EXPECT_EQ(view.chart(), Chart::Shown) << view.describe().toStdString();
    EXPECT_EQ(service_->requests().size(), 2u) << serviceLog().toStdString();
    EXPECT_TRUE(hasTitle(window, "Varnolite"));
    EXPECT_TRUE(app_->isRunning()) << app_->exitDescription().toStdString();
}
