// Start-up scenarios: the password dialog against the real service, from the first key press to the signal window
// or the end of the program.
#include "tests/e2e/e2e_scenario.h"
#include "tests/e2e/program_under_test.h"

#include <QDir>
#include <QFile>

namespace {

class StartUpTest : public TE2eScenario {};

} // namespace

TEST_F(StartUpTest, accepted_login_shows_the_first_signal) {
    ASSERT_TRUE(StartService(RepliesOptions({kLoginReply, SignalReply("1", "0", "0", "1", "1", "first|second")})));
    ASSERT_TRUE(StartVarnolite());

    QString window;
    ASSERT_TRUE(LogInAsDemo(window));

    EXPECT_TRUE(WaitForMarks(window, TMark::Tick, TMark::Cross, TMark::Cross, TMark::Tick, "first-signal"));
    const TSignalWindowView view = LookAtSignalWindow(window, "first-signal");
    EXPECT_TRUE(view.HasWindowSize()) << view.Describe().toStdString();
    EXPECT_EQ(view.Chart(), TChart::Shown) << view.Describe().toStdString();
    EXPECT_TRUE(HasTitle(window, "Varnolite"));
    EXPECT_TRUE(desktop_->VisibleWindows(kDialogTitle).isEmpty()) << "the password dialog stayed on the screen";
    // One query for the login and one for the first refresh, nothing more before the 15-s tick.
    EXPECT_EQ(service_->Requests().size(), 2u) << ServiceLog().toStdString();
}

TEST_F(StartUpTest, wrong_password_then_the_right_one) {
    ASSERT_TRUE(StartService(RepliesOptions({kLoginReply, SignalReply("0", "1", "1", "0", "2", "put")})));
    ASSERT_TRUE(StartVarnolite());

    QString firstDialog;
    ASSERT_TRUE(WaitForPasswordDialog(firstDialog));
    ASSERT_TRUE(TypePassword(firstDialog, "wrong"));
    ASSERT_TRUE(ClickOk(firstDialog));

    QString box;
    ASSERT_TRUE(WaitForErrorBox(box));
    // The box comes while the rejected dialog is still on the screen; the dialog closes after it.
    EXPECT_TRUE(desktop_->VisibleWindows(kDialogTitle).contains(firstDialog))
        << "expected the rejected dialog to stay until the error box is dismissed";
    ASSERT_TRUE(DismissErrorBox());
    ASSERT_TRUE(service_->WaitForRequests(1, 1s));
    EXPECT_EQ(service_->Requests().front().Outcome, "rejected: wrong password") << ServiceLog().toStdString();

    // waitForPasswordDialog checks that the new dialog's box is empty.
    QString secondDialog;
    ASSERT_TRUE(WaitForPasswordDialog(secondDialog));
    EXPECT_NE(secondDialog, firstDialog) << "expected a new dialog, not the rejected one again";
    ASSERT_TRUE(TypePassword(secondDialog, "demo"));
    ASSERT_TRUE(desktop_->PressKey("Return"));

    QString window;
    ASSERT_TRUE(WaitForSignalWindow(window, 30s));
    EXPECT_TRUE(WaitForMarks(window, TMark::Cross, TMark::Tick, TMark::Tick, TMark::Cross, "first-signal"));
    EXPECT_TRUE(HasTitle(window, "Varnolite"));
    EXPECT_EQ(service_->Requests().size(), 3u) << ServiceLog().toStdString();
}

TEST_F(StartUpTest, service_error_of_a_hundred_kilobytes_shows_its_box_within_the_screen) {
    // 2,000 lines of about 50 bytes each.
    QString reply = "error:";
    for (int i = 1; i <= 2000; ++i) {
        reply += QString("line %1 of a long report from the service, padded\\n").arg(i, 4, 10, QChar('0'));
    }
    ASSERT_TRUE(StartService(RepliesOptions({reply})));
    ASSERT_TRUE(StartVarnolite());
    QString dialog;
    ASSERT_TRUE(WaitForPasswordDialog(dialog));
    ASSERT_TRUE(TypePassword(dialog, "demo"));
    ASSERT_TRUE(desktop_->PressKey("Return"));

    QString box;
    ASSERT_TRUE(WaitForErrorBox(box));
    const QRect screen = desktop_->GrabScreen(QDir(artifacts_).filePath("long-error.png")).rect();
    const QRect client = desktop_->ClientArea(box);
    EXPECT_TRUE(screen.contains(client)) << "the error box lies off the screen: client area at " << client.x() << ","
                                         << client.y() << " size " << client.width() << "x" << client.height();
    ASSERT_TRUE(DismissErrorBox());
    EXPECT_TRUE(EndsWithoutSignalWindow("the long service error"));
}

TEST_F(StartUpTest, qt_options_on_the_command_line_change_nothing) {
    if (TProgramUnderTest::Current().UnderWine()) {
        GTEST_SKIP() << "Qt's own options concern only the Linux program";
    }
    // A style sheet that, if it were taken, would paint the typed password's masks in the colour of their box.
    const QString styleSheet = QDir(artifacts_).filePath("options.qss");
    QFile file(styleSheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("* { color: #FF00FF; background-color: #FF00FF; }");
    file.close();
    ASSERT_TRUE(StartService(RepliesOptions({kLoginReply, SignalReply("1", "0", "0", "1", "1", "first|second")})));
    ASSERT_TRUE(StartVarnolite({}, {"-reverse", "-stylesheet", styleSheet, "-qwindowtitle", "Renamed"}));

    // Each step checks the dialog's title, its size and where its password box shows the masks.
    QString window;
    ASSERT_TRUE(LogInAsDemo(window));
    EXPECT_TRUE(WaitForMarks(window, TMark::Tick, TMark::Cross, TMark::Cross, TMark::Tick, "first-signal"));
    EXPECT_TRUE(HasTitle(window, "Varnolite"));
    EXPECT_TRUE(LookAtSignalWindow(window, "first-signal").PairReadsLeftToRight()) << "the pair selector is mirrored";
}

TEST_F(StartUpTest, cancel_ends_the_program_without_any_window) {
    ASSERT_TRUE(StartService({}));
    ASSERT_TRUE(StartVarnolite());

    QString dialog;
    ASSERT_TRUE(WaitForPasswordDialog(dialog));
    ASSERT_TRUE(ClickCancel(dialog));

    EXPECT_TRUE(EndsWithoutSignalWindow("Cancel"));
    EXPECT_TRUE(service_->Requests().empty()) << "Cancel must not query the service:\n" << ServiceLog().toStdString();
}

// Each way of closing the dialog other than Cancel ends the program as Cancel does, with a password typed or not.
struct TCloseWay {
    const char* What;
    const char* Key;
};

class StartUpClosingTest : public TE2eScenario, public ::testing::WithParamInterface<TCloseWay> {};

TEST_P(StartUpClosingTest, ends_the_program_without_any_window_or_query) {
    ASSERT_TRUE(StartService({}));
    ASSERT_TRUE(StartVarnolite());

    QString dialog;
    ASSERT_TRUE(WaitForPasswordDialog(dialog));
    ASSERT_TRUE(TypePassword(dialog, "demo"));
    ASSERT_TRUE(desktop_->PressKey(GetParam().Key)) << GetParam().What;

    EXPECT_TRUE(EndsWithoutSignalWindow(GetParam().What));
    EXPECT_TRUE(service_->Requests().empty()) << GetParam().What << " must not query the service:\n"
                                              << ServiceLog().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EscapeAndCloseRequest, StartUpClosingTest,
                         ::testing::Values(TCloseWay{"Escape", "Escape"},
                                           // The window manager turns Alt+F4 into a close request, as the close box.
                                           TCloseWay{"the close request of Alt+F4", "alt+F4"}));

TEST_F(StartUpTest, service_error_ends_the_program_after_its_message) {
    ASSERT_TRUE(StartService({"--error", "error:maintenance"}));
    ASSERT_TRUE(StartVarnolite());

    QString dialog;
    ASSERT_TRUE(WaitForPasswordDialog(dialog));
    ASSERT_TRUE(TypePassword(dialog, "demo"));
    ASSERT_TRUE(desktop_->PressKey("Return"));

    QString box;
    ASSERT_TRUE(WaitForErrorBox(box));
    EXPECT_TRUE(app_->IsRunning()) << "the program ended before its message was dismissed";
    ASSERT_TRUE(DismissErrorBox());

    EXPECT_TRUE(EndsWithoutSignalWindow("the service error"));
    EXPECT_TRUE(desktop_->VisibleWindows(kDialogTitle).isEmpty()) << "a new password dialog appeared";
    ASSERT_EQ(service_->Requests().size(), 1u) << ServiceLog().toStdString();
    EXPECT_EQ(service_->Requests().front().Outcome, "error reply");
}
