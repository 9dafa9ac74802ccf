// The signal window while the user works elsewhere: a changed signal shows a notice on the desktop that the next one
// replaces, and every shown signal lands in the signal history.
#include "tests/e2e/e2e_scenario.h"
#include "tests/e2e/owned_process.h"
#include "tests/e2e/program_under_test.h"
#include "tests/qt/notification_service.h"
#include "tests/qt/private_session_bus.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace {

// A refresh every 15 s, and the reply's way to the window.
constexpr auto kRefresh = 25s;

class BeyondWindowTest : public TE2eScenario {
protected:
    void SetUp() override {
        TE2eScenario::SetUp();
        if (TProgramUnderTest::Current().UnderWine()) {
            // The Windows program shows no desktop notice, and its history lies in the prefix of a run that keeps
            // nothing: its flash, menu and history are proven by its own tests under Wine (tests/face/win32,
            // tests/win32, tests/service).
            GTEST_SKIP() << "the Windows program's flash, menu and history are tested by its own programs under Wine";
        }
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

    QString dataHome_;
    TOwnedProcess other_{"xlogo"};
};

TEST_F(BeyondWindowTest, a_change_behind_another_window_shows_a_notice_that_the_next_one_replaces) {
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

} // namespace
