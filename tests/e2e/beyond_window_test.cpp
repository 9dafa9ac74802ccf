// The signal window while the user works elsewhere: a changed signal shows a notice on the desktop that the next one
// replaces, and every shown signal lands in the signal history.
#include "flow/signal_commands.h"
#include "tests/e2e/alert_recording.h"
#include "tests/e2e/e2e_scenario.h"
#include "tests/e2e/owned_process.h"
#include "tests/e2e/program_under_test.h"
#include "tests/e2e/pulse_server.h"
#include "tests/e2e/sink_recorder.h"
#include "tests/e2e/tool_run.h"
#include "tests/qt/notification_service.h"
#include "tests/qt/private_session_bus.h"

#include <QDir>
#include <QFile>
#include <iostream>
#include <memory>

namespace {

// A refresh every 15 s, and the reply's way to the window.
constexpr auto kRefresh = 25s;

class BeyondWindowTest : public TE2eScenario {
protected:
    static bool UnderWine() { return TProgramUnderTest::Current().UnderWine(); }

    // Watches what the X clients ask of the window manager: a window's request for attention is a _NET_WM_STATE
    // client message sent to the root window, which Wine sends for the Windows program's flash.
    testing::AssertionResult WatchRequestsToTheWindowManager() {
        if (!watcher_.Start("xev", {"-root", "-event", "substructure"}, x_->Environment(), WatcherOutput(),
                            QDir(artifacts_).filePath("xev.err"))) {
            return testing::AssertionFailure() << "xev did not start: " << watcher_.Error().toStdString();
        }
        return testing::AssertionSuccess();
    }

    QString WatcherOutput() const { return QDir(artifacts_).filePath("xev.out"); }

    // How many _NET_WM_STATE requests X window `window` (as xdotool names it) has sent so far.
    int StateRequestsOf(const QString& window) const {
        QFile file(WatcherOutput());
        if (!file.open(QIODevice::ReadOnly)) {
            return 0;
        }
        const QString about = QStringLiteral("window 0x%1,").arg(window.toULongLong(), 0, 16);
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        int requests = 0;
        for (int i = 0; i + 1 < lines.size(); ++i) {
            requests += lines[i].startsWith("ClientMessage event") && lines[i].contains(about) &&
                        lines[i + 1].contains("(_NET_WM_STATE)");
        }
        return requests;
    }

    // Starts a window of another program and gives it the focus, as a user who works elsewhere.
    testing::AssertionResult WorkInAnotherWindow() {
        if (!other_.Start("xlogo", {}, x_->Environment(), QDir(artifacts_).filePath("xlogo.out"),
                          QDir(artifacts_).filePath("xlogo.err"))) {
            return testing::AssertionFailure() << "xlogo did not start: " << other_.Error().toStdString();
        }
        const auto window = desktop_->WaitForWindow("^xlogo$", 10s);
        if (!window || !desktop_->Focus(*window)) {
            return testing::AssertionFailure() << "xlogo's window did not take the focus";
        }
        return testing::AssertionSuccess();
    }

    // The lines of the signal history, heading included.
    QStringList HistoryLines() const {
        QFile file(QDir(dataHome_).filePath("varnolite/signals.csv"));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split('\n');
    }

    // The Windows program's signal history, heading included: read by a command run beside the program, in its
    // session, since the run's prefix (and the user's folders in it) is its own and thrown away with it.
    QStringList WindowsHistoryLines() const {
        QFile script(QDir(artifacts_).filePath("type-history.cmd"));
        if (!script.open(QIODevice::WriteOnly)) {
            return {"(cannot write " + script.fileName() + ")"};
        }
        script.write("@type \"%LOCALAPPDATA%\\Varnolite\\signals.csv\"\r\n");
        script.close();
        const TProgramUnderTest& program = TProgramUnderTest::Current();
        QProcessEnvironment environment = x_->Environment();
        program.AddEnvironment(environment);
        const TToolResult read =
            RunTool(program.Program(), program.BesideArguments() + QStringList{script.fileName()}, environment, 60s);
        return read.Succeeded() ? read.Output.split('\n') : QStringList{"(not read: " + read.Errors.trimmed() + ")"};
    }

    // A stand-in for the desktop's opener, first on the program's PATH: it writes what it was asked to open.
    QProcessEnvironment WithRecordingOpener() {
        const QString bin = QDir(artifacts_).filePath("bin");
        QDir().mkpath(bin);
        QFile opener(QDir(bin).filePath("xdg-open"));
        if (!opener.open(QIODevice::WriteOnly)) {
            ADD_FAILURE() << "cannot write " << opener.fileName().toStdString();
            return {};
        }
        opener.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" >>'" + OpenedPath() + "'\n").toUtf8());
        opener.close();
        opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
        QProcessEnvironment environment;
        environment.insert("PATH", bin + ":" + QProcessEnvironment::systemEnvironment().value("PATH"));
        return environment;
    }

    QString OpenedPath() const { return QDir(artifacts_).filePath("opened.txt"); }

    QString Opened() const {
        QFile file(OpenedPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }

    // Chooses the entry `position` (from 1) of the window's own entries in its menu with the keys, as a keyboard user
    // does. The Linux program's context menu holds them alone; the Windows program's system menu ends with them.
    testing::AssertionResult ChooseFromMenu(const QString& window, int position, int entries) {
        if (!desktop_->Focus(window) || !desktop_->PressKey("shift+F10")) {
            return testing::AssertionFailure() << "the menu could not be asked for";
        }
        // The menu opens with no entry chosen: the first Down reaches the first entry, the first Up the last.
        const int steps = UnderWine() ? entries - position + 1 : position;
        for (int i = 0; i < steps; ++i) {
            if (!desktop_->PressKey(UnderWine() ? "Up" : "Down")) {
                return testing::AssertionFailure() << "the arrow key was not pressed";
            }
        }
        return desktop_->PressKey("Return") ? testing::AssertionSuccess()
                                            : testing::AssertionFailure() << "Return was not pressed";
    }

    QString dataHome_;
    TOwnedProcess other_{"xlogo"};
    TOwnedProcess watcher_{"xev"};
    std::unique_ptr<TPulseServer> pulse_;
};

// The alert is loudest in its first second and lasts about 3.7 s; between alerts the output is digital silence.
constexpr double kSoundPeak = 0.05;
constexpr double kSilencePeak = 0.002;

TEST_F(BeyondWindowTest, a_change_behind_another_window_asks_for_attention_with_a_notice_the_next_one_replaces) {
    if (UnderWine()) {
        GTEST_SKIP() << "the Windows program shows no desktop notice; its flash has a case of its own";
    }
    TPrivateSessionBus bus;
    ASSERT_TRUE(bus.Started()) << bus.Error().toStdString();
    TNotificationService notices(bus.Connect("notices"));
    ASSERT_TRUE(notices.Registered());
    dataHome_ = QDir(artifacts_).filePath("data");

    ASSERT_TRUE(StartService(RepliesOptions({kLoginReply, SignalReply("1", "1", "1", "1", "1", "call"),
                                             SignalReply("0", "1", "0", "1", "2", "put"),
                                             SignalReply("1", "0", "0", "0", "1", "call again")})));
    QProcessEnvironment extra;
    extra.insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
    extra.insert("XDG_DATA_HOME", dataHome_);
    ASSERT_TRUE(StartVarnolite(extra));
    QString window;
    ASSERT_TRUE(LogInAsDemo(window));
    ASSERT_TRUE(desktop_->Focus(window));
    // The first refresh changes the signal in front of the user: no notice.
    ASSERT_TRUE(WaitForMarks(window, TMark::Tick, TMark::Tick, TMark::Tick, TMark::Tick, "in-front"));
    ASSERT_TRUE(WorkInAnotherWindow());

    ASSERT_TRUE(PollUntil([&] { return notices.Notices.size() >= 1; }, kRefresh)) << ServiceLog().toStdString();
    ASSERT_TRUE(PollUntil([&] { return notices.Notices.size() >= 2; }, kRefresh)) << ServiceLog().toStdString();

    ASSERT_EQ(notices.Notices.size(), 2U) << "no notice for the change in front of the user";
    const TReceivedNotice& put = notices.Notices[0];
    EXPECT_EQ(put.AppName, "Varnolite");
    EXPECT_EQ(put.Summary, "PUT on Eur/Usd");
    EXPECT_EQ(put.Body, "Criterion 1: not met\nCriterion 2: met\nCriterion 3: not met\nCriterion 4: met");
    const TReceivedNotice& call = notices.Notices[1];
    EXPECT_EQ(call.Summary, "CALL on Eur/Usd");
    EXPECT_EQ(call.ReplacesId, put.Id) << "the second notice replaces the first";

    // One whole line per shown signal after the heading, in the order shown.
    const QStringList lines = HistoryLines();
    ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
    const QStringList signalsShown{",CALL,", ",PUT,", ",CALL,"};
    for (int i = 0; i < signalsShown.size(); ++i) {
        EXPECT_TRUE(lines[i + 1].contains(signalsShown[i]) && lines[i + 1].contains(",Eur/Usd,"))
            << "line " << i + 1 << ": " << lines[i + 1].toStdString();
    }
    EXPECT_TRUE(lines.last().isEmpty()) << "the last line ends whole";
}

// The Windows program flashes its taskbar button instead: Wine asks the window manager to mark the window.
TEST_F(BeyondWindowTest, a_change_behind_another_window_flashes_the_windows_program) {
    if (!UnderWine()) {
        GTEST_SKIP() << "the Linux program's request for attention is its notice, tested with the notice";
    }
    ASSERT_TRUE(WatchRequestsToTheWindowManager());
    ASSERT_TRUE(StartService(
        RepliesOptions({kLoginReply, SignalReply("1", "1", "1", "1", "1", "call"),
                        SignalReply("1", "1", "1", "1", "1", "call"), SignalReply("0", "1", "0", "1", "2", "put")})));
    ASSERT_TRUE(StartVarnolite());
    QString window;
    ASSERT_TRUE(LogInAsDemo(window));
    ASSERT_TRUE(WaitForMarks(window, TMark::Tick, TMark::Tick, TMark::Tick, TMark::Tick, "first"));
    const int before = StateRequestsOf(window);
    ASSERT_TRUE(WorkInAnotherWindow());
    // The same signal again behind another window: nothing to notice.
    ASSERT_TRUE(service_->WaitForRequests(3, kRefresh)) << ServiceLog().toStdString();
    EXPECT_FALSE(PollUntil([&] { return StateRequestsOf(window) > before; }, 5s))
        << "a request for attention without a change";
    ASSERT_TRUE(service_->WaitForRequests(4, kRefresh)) << ServiceLog().toStdString();
    // CALL to PUT behind another window.
    EXPECT_TRUE(PollUntil([&] { return StateRequestsOf(window) > before; }, 10s))
        << "no request for attention after the change behind another window";

    // One whole line per shown signal after the heading, in the order shown, and whether it changed.
    const QStringList lines = WindowsHistoryLines();
    ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith("time,pair,")) << lines[0].toStdString();
    const QStringList shown{",CALL,1", ",CALL,0", ",PUT,1"};
    for (int i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(lines[i + 1].trimmed().endsWith(shown[i]) && lines[i + 1].contains(",Eur/Usd,"))
            << "line " << i + 1 << ": " << lines[i + 1].toStdString();
    }
    EXPECT_TRUE(lines.last().isEmpty()) << "the last line ends whole";
}

TEST_F(BeyondWindowTest, the_menu_mutes_the_next_change_and_opens_the_history_with_the_desktops_program) {
    pulse_ = std::make_unique<TPulseServer>(artifacts_);
    ASSERT_TRUE(pulse_->Start()) << pulse_->Error().toStdString();
    TSinkRecorder recorder(QDir(artifacts_).filePath("alert.raw"));
    ASSERT_TRUE(recorder.Start(TPulseServer::MonitorSource(),
                               pulse_->ClientEnvironment(QProcessEnvironment::systemEnvironment())))
        << recorder.Error().toStdString();
    dataHome_ = QDir(artifacts_).filePath("data");

    // NO TRADE to CALL sounds; muted, CALL to PUT must not.
    ASSERT_TRUE(StartService(RepliesOptions(
        {kLoginReply, SignalReply("1", "1", "1", "1", "1", "call"), SignalReply("0", "1", "0", "1", "2", "put")})));
    QProcessEnvironment extra = pulse_->ClientEnvironment(WithRecordingOpener());
    extra.insert("XDG_DATA_HOME", dataHome_);
    ASSERT_TRUE(StartVarnolite(extra));
    QString window;
    ASSERT_TRUE(LogInAsDemo(window));
    ASSERT_TRUE(service_->WaitForRequests(2, 20s)) << ServiceLog().toStdString();
    const double firstChange = recorder.Position();

    const int entries = static_cast<int>(SignalWindowCommands().size());
    ASSERT_TRUE(ChooseFromMenu(window, 2, entries)) << "Mute alert";
    // The Windows program's run has no program for CSV files, and its data folder lies in the run's own prefix:
    // there the history's opening is tested by the Windows face's own tests.
    if (!UnderWine()) {
        ASSERT_TRUE(ChooseFromMenu(window, 1, entries)) << "Open signal history";
        ASSERT_TRUE(PollUntil([&] { return !Opened().isEmpty(); }, 10s)) << "the desktop's opener was not started";
        EXPECT_TRUE(Opened().endsWith(QDir(dataHome_).filePath("varnolite/signals.csv"))) << Opened().toStdString();
    }

    ASSERT_TRUE(service_->WaitForRequests(3, 20s)) << ServiceLog().toStdString();
    const double mutedChange = recorder.Position();
    ASSERT_TRUE(WaitForMarks(window, TMark::Cross, TMark::Tick, TMark::Cross, TMark::Tick, "muted-change"));
    ASSERT_TRUE(PollUntil([&] { return recorder.Position() >= mutedChange + 5.0; }, 10s))
        << "the recording stopped growing";
    recorder.Stop();

    const TSoundLevel before = recorder.Level(firstChange - 0.5, firstChange + 4.0);
    const TSoundLevel muted = recorder.Level(mutedChange - 0.5, mutedChange + 5.0);
    std::cout << "first change: " << before.Text().toStdString() << "; muted change: " << muted.Text().toStdString()
              << std::endl;
    EXPECT_TRUE(before.Measured && before.Peak >= kSoundPeak) << "the alert before the mute";
    EXPECT_TRUE(muted.Measured && muted.Peak <= kSilencePeak) << "no alert once muted";
}

} // namespace
