// The pair selector: choosing a pair shows the switching notice for two seconds and changes nothing else.
#include "tests/e2e/e2e_scenario.h"

#include <iostream>
#include <thread>

namespace {

class PairNoticeTest : public TE2eScenario {};
using TClock = std::chrono::steady_clock;

// The middle of the closed pair selector in the window's client area.
const QPoint kPairSelector(592 + 136, 56 + 16);

// The notice stays for the handler's two-second pause; a look at the screen takes a few tenths of a second.
constexpr double kNoticeSeconds = 2.0;
constexpr double kNoticeSlack = 1.0;

} // namespace

TEST_F(PairNoticeTest, choosing_a_pair_shows_the_notice_for_two_seconds_and_changes_nothing_else) {
    ASSERT_TRUE(StartService(RepliesOptions({kLoginReply, SignalReply("1", "0", "1", "0", "1", "a")})));
    ASSERT_TRUE(StartVarnolite());
    QString window;
    ASSERT_TRUE(LogInAsDemo(window));
    ASSERT_TRUE(WaitForMarks(window, TMark::Tick, TMark::Cross, TMark::Tick, TMark::Cross, "before"));
    const TSignalWindowView before = LookAtSignalWindow(window, "before");
    EXPECT_FALSE(before.NoticeShown()) << "no notice belongs on a new window; " << before.Describe().toStdString();

    // The list opens under a click; the keys step to the next pair and take it.
    ASSERT_TRUE(desktop_->Focus(window));
    ASSERT_TRUE(desktop_->ClickAt(window, kPairSelector));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(desktop_->PressKey("Down"));
    ASSERT_TRUE(desktop_->PressKey("Return"));

    TSignalWindowView view = LookAtSignalWindow(window, "notice");
    ASSERT_TRUE(PollUntil(
        [&] {
            view = LookAtSignalWindow(window, "notice");
            return view.NoticeShown();
        },
        5s, 50ms))
        << "expected the pair notice after choosing a pair; saw " << view.Describe().toStdString();
    const TClock::time_point shown = TClock::now();
    ASSERT_TRUE(PollUntil(
        [&] {
            view = LookAtSignalWindow(window, "after-notice");
            return !view.NoticeShown();
        },
        10s, 50ms))
        << "expected the notice to go again; saw " << view.Describe().toStdString();
    const double seconds = std::chrono::duration<double>(TClock::now() - shown).count();
    std::cout << "The pair notice stayed for about " << seconds << " s" << std::endl;
    EXPECT_NEAR(seconds, kNoticeSeconds, kNoticeSlack);

    // The choice reaches neither the service nor the display.
    EXPECT_TRUE(WaitForMarks(window, TMark::Tick, TMark::Cross, TMark::Tick, TMark::Cross, "after-notice"));
    EXPECT_EQ(view.Chart(), TChart::Shown) << view.Describe().toStdString();
    EXPECT_EQ(service_->Requests().size(), 2u) << ServiceLog().toStdString();
    EXPECT_TRUE(HasTitle(window, "Varnolite"));
    EXPECT_TRUE(app_->IsRunning()) << app_->ExitDescription().toStdString();
}
