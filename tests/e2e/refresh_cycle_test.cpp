// Refresh-cycle scenarios: the signal window against the real service over several 15-second ticks, with the
// service rejecting the password, reporting an error, dying or stalling on the way.
#include "tests/e2e/e2e_scenario.h"

#include <QDir>
#include <iostream>

namespace {

class RefreshCycleTest : public TE2eScenario {};
using TClock = std::chrono::steady_clock;

constexpr auto kRefreshInterval = 15s;
// Room for a slow machine around a refresh that falls due: when it is looked for, and how far off it may be.
constexpr auto kTickSlack = 5s;
// A refresh that meets a stalled service gives up after the client's receive time-out.
constexpr auto kStalledRefreshLimit = 10s;

} // namespace

TEST_F(RefreshCycleTest, refreshes_every_fifteen_seconds) {
    ASSERT_TRUE(StartService(RepliesOptions(
        {kLoginReply, SignalReply("1", "0", "0", "0", "0", "a"), SignalReply("0", "1", "0", "0", "0", "b"),
         SignalReply("0", "0", "1", "0", "0", "c"), SignalReply("0", "0", "0", "1", "0", "d")})));
    ASSERT_TRUE(StartVarnolite());
    QString window;
    ASSERT_TRUE(LogInAsDemo(window));
    ASSERT_TRUE(service_->WaitForRequests(2, 1s)) << ServiceLog().toStdString();
    const TClock::time_point login = service_->Requests().at(0).SeenAt;

    // Each timed refresh shows its own reply.
    const TMark expected[3][4] = {{TMark::Cross, TMark::Tick, TMark::Cross, TMark::Cross},
                                  {TMark::Cross, TMark::Cross, TMark::Tick, TMark::Cross},
                                  {TMark::Cross, TMark::Cross, TMark::Cross, TMark::Tick}};
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_TRUE(service_->WaitForRequests(static_cast<std::size_t>(tick) + 3, kRefreshInterval + kTickSlack))
            << "expected timed refresh " << tick + 1 << "; service log:\n"
            << ServiceLog().toStdString();
        const auto& e = expected[tick];
        EXPECT_TRUE(WaitForMarks(window, e[0], e[1], e[2], e[3], "tick-" + QString::number(tick + 1)));
    }

    // Over 50 s from the login: the login, the first refresh and three timed ones, 15 s apart.
    WaitUntilMoment(login + 50s);
    const auto& requests = service_->Requests();
    EXPECT_EQ(requests.size(), 5u) << "requests within 50 s of the login:\n" << ServiceLog().toStdString();
    for (std::size_t i = 2; i < std::min<std::size_t>(requests.size(), 5); ++i) {
        const double gap = Seconds(requests[i].SeenAt - requests[i - 1].SeenAt);
        EXPECT_NEAR(gap, 15.0, 1.5) << "seconds between request " << i << " and " << i + 1;
    }
    EXPECT_TRUE(app_->IsRunning()) << app_->ExitDescription().toStdString();
    EXPECT_TRUE(HasTitle(window, "Varnolite"));
}

TEST_F(RefreshCycleTest, rejection_then_new_password_refreshes_again) {
    ASSERT_TRUE(StartService(
        RepliesOptions({kLoginReply, SignalReply("1", "1", "1", "1", "1", "a"), "error:6", kLoginReply,
                        SignalReply("0", "0", "0", "0", "2", "b"), SignalReply("1", "0", "1", "0", "1", "c")})));
    ASSERT_TRUE(StartVarnolite());
    QString window;
    ASSERT_TRUE(LogInAsDemo(window));
    ASSERT_TRUE(WaitForMarks(window, TMark::Tick, TMark::Tick, TMark::Tick, TMark::Tick, "first-signal"));

    // The timed refresh is rejected: the chart goes, the marks stay, the error box comes.
    ASSERT_TRUE(service_->WaitForRequests(3, kRefreshInterval + kTickSlack)) << ServiceLog().toStdString();
    QString box;
    ASSERT_TRUE(WaitForErrorBox(box));
    const TSignalWindowView rejected = LookAtSignalWindow(window, "rejected");
    EXPECT_EQ(rejected.Chart(), TChart::Hidden) << rejected.Describe().toStdString();
    EXPECT_EQ(rejected.Mark(1), TMark::Tick) << rejected.Describe().toStdString();
    ASSERT_TRUE(DismissErrorBox());

    QString dialog;
    ASSERT_TRUE(WaitForPasswordDialog(dialog));
    EXPECT_EQ(desktop_->VisibleWindows(kSignalTitle), QStringList{window})
        << "expected the signal window to stay on the screen while the password is asked for";
    ASSERT_TRUE(TypePassword(dialog, "demo"));
    ASSERT_TRUE(desktop_->PressKey("Return"));

    // The dialog's query and the nested refresh at once, then the timer again.
    ASSERT_TRUE(service_->WaitForRequests(5, 30s)) << ServiceLog().toStdString();
    ASSERT_TRUE(desktop_->WaitForNoWindow(kDialogTitle, 10s)) << "the password dialog stayed after acceptance";
    EXPECT_TRUE(WaitForMarks(window, TMark::Cross, TMark::Cross, TMark::Cross, TMark::Cross, "new-password"));
    EXPECT_EQ(LookAtSignalWindow(window, "new-password").Chart(), TChart::Shown);
    const TClock::time_point nested = service_->Requests().at(4).SeenAt;
    ASSERT_TRUE(service_->WaitForRequests(6, kRefreshInterval + kTickSlack))
        << "expected the timed refresh to come back after the new password:\n"
        << ServiceLog().toStdString();
    EXPECT_NEAR(Seconds(service_->Requests().at(5).SeenAt - nested), 15.0, 1.5);
    EXPECT_TRUE(WaitForMarks(window, TMark::Tick, TMark::Cross, TMark::Tick, TMark::Cross, "refreshed-again"));
    EXPECT_TRUE(HasTitle(window, "Varnolite"));
}

TEST_F(RefreshCycleTest, rejection_then_cancel_leaves_an_idle_window) {
    QStringList options = RepliesOptions({kLoginReply, SignalReply("1", "0", "1", "0", "1", "a")});
    options << "--reject-after"
            << "2";
    ASSERT_TRUE(StartService(options));
    ASSERT_TRUE(StartVarnolite());
    QString window;
    ASSERT_TRUE(LogInAsDemo(window));
    ASSERT_TRUE(WaitForMarks(window, TMark::Tick, TMark::Cross, TMark::Tick, TMark::Cross, "first-signal"));

    ASSERT_TRUE(service_->WaitForRequests(3, kRefreshInterval + kTickSlack)) << ServiceLog().toStdString();
    ASSERT_TRUE(DismissErrorBox());
    QString dialog;
    ASSERT_TRUE(WaitForPasswordDialog(dialog));
    ASSERT_TRUE(ClickCancel(dialog));
    ASSERT_TRUE(desktop_->WaitForNoWindow(kDialogTitle, 10s)) << "the password dialog stayed after Cancel";
    const TClock::time_point cancelled = TClock::now();

    // Idle: no refresh falls due any more, not even one interval after the Cancel.
    WaitUntilMoment(cancelled + kRefreshInterval + kTickSlack);
    EXPECT_EQ(service_->Requests().size(), 3u) << "expected no request after Cancel:\n" << ServiceLog().toStdString();
    ASSERT_TRUE(app_->IsRunning()) << app_->ExitDescription().toStdString();
    EXPECT_EQ(desktop_->VisibleWindows(kSignalTitle), QStringList{window}) << "expected the idle window to stay open";
    const TSignalWindowView idle = LookAtSignalWindow(window, "idle");
    EXPECT_EQ(idle.Chart(), TChart::Hidden) << idle.Describe().toStdString();
    EXPECT_TRUE(WaitForMarks(window, TMark::Tick, TMark::Cross, TMark::Tick, TMark::Cross, "idle"));
    EXPECT_TRUE(HasTitle(window, "Varnolite"));
}

TEST_F(RefreshCycleTest, service_error_ends_the_program) {
    ASSERT_TRUE(
        StartService(RepliesOptions({kLoginReply, SignalReply("1", "1", "0", "0", "0", "a"), "error:maintenance"})));
    ASSERT_TRUE(StartVarnolite());
    QString window;
    ASSERT_TRUE(LogInAsDemo(window));

    ASSERT_TRUE(service_->WaitForRequests(3, kRefreshInterval + kTickSlack)) << ServiceLog().toStdString();
    QString box;
    ASSERT_TRUE(WaitForErrorBox(box));
    // The window goes before the message comes.
    EXPECT_TRUE(desktop_->VisibleWindows(kAnySignalTitle).isEmpty())
        << "expected the signal window hidden while the error box is shown";
    ASSERT_TRUE(DismissErrorBox());
    EXPECT_TRUE(app_->WaitForExit(15s)) << "expected the program to end after the error box";
    EXPECT_TRUE(app_->ExitedNormally()) << app_->ExitDescription().toStdString();
    EXPECT_EQ(service_->Requests().size(), 3u) << ServiceLog().toStdString();
}

TEST_F(RefreshCycleTest, dead_service_leaves_the_window_as_it_was) {
    ASSERT_TRUE(StartService(RepliesOptions({kLoginReply, SignalReply("1", "0", "1", "0", "1", "a")})));
    ASSERT_TRUE(StartVarnolite());
    QString window;
    ASSERT_TRUE(LogInAsDemo(window));
    ASSERT_TRUE(WaitForMarks(window, TMark::Tick, TMark::Cross, TMark::Tick, TMark::Cross, "before"));
    ASSERT_TRUE(service_->WaitForRequests(2, 1s));
    const TClock::time_point firstRefresh = service_->Requests().at(1).SeenAt;

    service_->Kill();
    // The timed refresh falls due against the dead service; once it is past, the window shows what it showed.
    WaitUntilMoment(firstRefresh + kRefreshInterval + kTickSlack);
    ASSERT_TRUE(app_->IsRunning()) << app_->ExitDescription().toStdString();
    EXPECT_TRUE(WaitForMarks(window, TMark::Tick, TMark::Cross, TMark::Tick, TMark::Cross, "after-dead-refresh"));
    EXPECT_EQ(LookAtSignalWindow(window, "after-dead-refresh").Chart(), TChart::Shown);
    EXPECT_TRUE(HasTitle(window, "Varnolite"));
    // The failed refresh says why on standard error, without the password or the address's query.
    const QStringList serviceLines = app_->ErrorOutput().split('\n').filter("varnolite.service");
    ASSERT_FALSE(serviceLines.isEmpty()) << app_->ErrorOutput().toStdString();
    EXPECT_TRUE(serviceLines.last().startsWith("varnolite.service: service query: the connection was refused"))
        << serviceLines.last().toStdString();
    for (const QString& line : serviceLines) {
        // "xkhy" is the password as it travels, scrambled.
        EXPECT_FALSE(line.contains("demo") || line.contains("xkhy") || line.contains("p=") || line.contains('?'))
            << line.toStdString();
    }

    // The timer survived the failed query: the next tick reaches the service again and shows its reply.
    ASSERT_TRUE(StartService(RepliesOptions({SignalReply("0", "1", "0", "1", "0", "b")}, "replies-after-restart.txt")));
    const auto nextTickDue = firstRefresh + 2 * kRefreshInterval + kTickSlack;
    ASSERT_TRUE(service_->WaitForRequests(
        3, std::chrono::duration_cast<std::chrono::milliseconds>(nextTickDue - TClock::now())))
        << "expected the refreshes to go on after the service came back:\n"
        << ServiceLog().toStdString();
    EXPECT_TRUE(WaitForMarks(window, TMark::Cross, TMark::Tick, TMark::Cross, TMark::Tick, "service-back"));
}

TEST_F(RefreshCycleTest, stalled_service_gives_the_window_back_within_the_time_outs) {
    // Every answer stalls halfway for longer than the client waits. The padding after the trade log keeps the
    // whole record in the half that arrives.
    const QString padding = "pad" + QString(120, 'x');
    ASSERT_TRUE(StartService(
        RepliesOptions({kLoginReply + ";" + padding, SignalReply("1", "1", "0", "1", "1", "a") + ";" + padding}) +
        QStringList{"--stall-ms", "20000"}));
    ASSERT_TRUE(StartVarnolite());
    QString window;
    ASSERT_TRUE(LogInAsDemo(window));
    ASSERT_TRUE(WaitForMarks(window, TMark::Tick, TMark::Tick, TMark::Cross, TMark::Tick, "before-stall"));
    ASSERT_TRUE(service_->WaitForRequests(2, 1s));

    // The timed refresh blocks on the stalled answer with the updating title on the title bar.
    ASSERT_TRUE(service_->WaitForRequests(3, kRefreshInterval + kStalledRefreshLimit + kTickSlack))
        << ServiceLog().toStdString();
    const TClock::time_point stallStart = service_->Requests().at(2).SeenAt;
    bool updatingSeen = false;
    QString lastTitles;
    const bool cameBack = PollUntil(
        [&] {
            const QString netWmName = desktop_->NetWmName(window);
            const QString wmName = desktop_->WmName(window);
            lastTitles = "\"" + netWmName + "\" and \"" + wmName + "\"";
            updatingSeen =
                updatingSeen || (netWmName == "Varnolite - updating ..." && wmName == "Varnolite - updating ...");
            return updatingSeen && netWmName == "Varnolite" && wmName == "Varnolite";
        },
        kStalledRefreshLimit + kTickSlack, 100ms);
    const double blocked = Seconds(TClock::now() - stallStart);
    EXPECT_TRUE(updatingSeen) << "expected \"Varnolite - updating ...\" in both title properties during the stall; "
                                 "last saw "
                              << lastTitles.toStdString();
    EXPECT_TRUE(cameBack) << "expected the title back to \"Varnolite\"; last saw " << lastTitles.toStdString();
    EXPECT_LE(blocked, Seconds(kStalledRefreshLimit)) << "seconds the window stayed blocked by the stall";
    std::cout << "The stalled refresh gave the window back after " << blocked << " s" << std::endl;
    EXPECT_TRUE(WaitForMarks(window, TMark::Tick, TMark::Tick, TMark::Cross, TMark::Tick, "after-stall"));
    EXPECT_EQ(LookAtSignalWindow(window, "after-stall").Chart(), TChart::Shown);
    EXPECT_TRUE(app_->IsRunning()) << app_->ExitDescription().toStdString();
}
