// A service that drips every answer: each query then lasts as long as the client's deadline, and the window must
// still handle its input between two queries.
#include "tests/e2e/dripping_peer.h"
#include "tests/e2e/e2e_scenario.h"

#include <QUrl>
#include <iostream>

namespace {

class DrippingServiceTest : public TE2eScenario {};
using TClock = TDrippingPeer::TClock;

constexpr auto kRefreshInterval = 15s;
// The client's deadline of one query, which a dripping answer always meets.
constexpr auto kQueryDeadline = 15s;
// Room for a slow machine around every wait that is not itself under test.
constexpr auto kSlack = 10s;
// A close request must end the program within this time once no query blocks the window.
constexpr auto kCloseBound = 2s;
// The least room between two queries the scenario waits for: the next one must not start at once.
constexpr auto kRoomLookedAt = 2s;

} // namespace

TEST_F(DrippingServiceTest, close_request_between_two_dripped_queries_ends_the_program) {
    TDrippingPeer peer({kLoginReply.toStdString(), SignalReply("1", "0", "0", "0", "1", "a").toStdString()});
    ASSERT_TRUE(peer.Start(static_cast<std::uint16_t>(QUrl(QStringLiteral(SERVICE_URL)).port()))) << peer.Error();
    ASSERT_TRUE(StartVarnolite());
    QString window;
    ASSERT_TRUE(LogInAsDemo(window));

    // The first timed refresh comes one period after the first refresh and drips until the client's deadline.
    ASSERT_TRUE(peer.WaitFor(3, 3, kRefreshInterval + kQueryDeadline + kSlack))
        << "the first timed refresh did not end";
    const auto dripped = peer.Exchanges().at(2);
    std::cout << "dripped query: " << Seconds(dripped.Ended - dripped.Arrived) << " s" << std::endl;

    const bool nextStarted = peer.WaitFor(
        4, 0, std::chrono::duration_cast<std::chrono::milliseconds>(dripped.Ended + kRoomLookedAt - TClock::now()));
    if (nextStarted) {
        ADD_FAILURE() << "the next query started " << Seconds(peer.Exchanges().at(3).Arrived - dripped.Ended)
                      << " s after the dripped one ended, leaving the window no time for its input";
    }

    ASSERT_TRUE(desktop_->Focus(window));
    const auto asked = TClock::now();
    ASSERT_TRUE(desktop_->PressKey("alt+F4"));
    const bool windowGone = desktop_->WaitForNoWindow(kAnySignalTitle, 2 * kCloseBound + kSlack);
    const auto gone = TClock::now();
    const bool ended = app_->WaitForExit(kQueryDeadline + kSlack);
    const auto exited = TClock::now();
    std::cout << "close request: window gone after " << Seconds(gone - asked) << " s, program ended after "
              << Seconds(exited - asked) << " s" << std::endl;
    ASSERT_TRUE(windowGone && ended) << app_->ExitDescription().toStdString();
    EXPECT_LE(gone - asked, kCloseBound) << "the window went " << Seconds(gone - asked) << " s after the close request";
    EXPECT_LE(exited - asked, kCloseBound)
        << "the program ended " << Seconds(exited - asked) << " s after the close request";
    EXPECT_TRUE(app_->ExitedNormally()) << app_->ExitDescription().toStdString();
}
