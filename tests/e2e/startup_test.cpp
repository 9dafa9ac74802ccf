// Start-up scenarios: the password dialog against the real service, from the first key press to the signal window
// or the end of the program.
#include "tests/e2e/e2e_scenario.h"
#include "tests/e2e/program_under_test.h"

#include <QDir>
#include <QFile>

namespace {

class StartUpTest : public E2eScenario {};

} // namespace

TEST_F(StartUpTest, accepted_login_shows_the_first_signal) {
    ASSERT_TRUE(startService(repliesOptions({kLoginReply, SignalReply("1", "0", "0", "1", "1", "first|second")})));
    ASSERT_TRUE(startVarnolite());

    QString window;
    ASSERT_TRUE(logInAsDemo(window));

    EXPECT_TRUE(waitForMarks(window, Mark::Tick, Mark::Cross, Mark::Cross, Mark::Tick, "first-signal"));
    const SignalWindowView view = lookAtSignalWindow(window, "first-signal");
    EXPECT_TRUE(view.hasWindowSize()) << view.describe().toStdString();
    EXPECT_EQ(view.chart(), Chart::Shown) << view.describe().toStdString();
    EXPECT_TRUE(hasTitle(window, "Varnolite"));
    EXPECT_TRUE(desktop_->visibleWindows(kDialogTitle).isEmpty()) << "the password dialog stayed on the screen";
    // One query for the login and one for the first refresh, nothing more before the 15-s tick.
    EXPECT_EQ(service_->requests().size(), 2u) << serviceLog().toStdString();
}

TEST_F(StartUpTest, wrong_password_then_the_right_one) {
    ASSERT_TRUE(startService(repliesOptions({kLoginReply, SignalReply("0", "1", "1", "0", "2", "put")})));
    ASSERT_TRUE(startVarnolite());

    QString firstDialog;
    ASSERT_TRUE(waitForPasswordDialog(firstDialog));
    ASSERT_TRUE(typePassword(firstDialog, "wrong"));
    ASSERT_TRUE(clickOk(firstDialog));

    QString box;
    ASSERT_TRUE(waitForErrorBox(box));
    // The box comes while the rejected dialog is still on the screen; the dialog closes after it.
    EXPECT_TRUE(desktop_->visibleWindows(kDialogTitle).contains(firstDialog))
        << "expected the rejected dialog to stay until the error box is dismissed";
    ASSERT_TRUE(dismissErrorBox());
    ASSERT_TRUE(service_->waitForRequests(1, 1s));
    EXPECT_EQ(service_->requests().front().outcome, "rejected: wrong password") << serviceLog().toStdString();

    // waitForPasswordDialog checks that the new dialog's box is empty.
    QString secondDialog;
    ASSERT_TRUE(waitForPasswordDialog(secondDialog));
    EXPECT_NE(secondDialog, firstDialog) << "expected a new dialog, not the rejected one again";
    ASSERT_TRUE(typePassword(secondDialog, "demo"));
    ASSERT_TRUE(desktop_->pressKey("Return"));

    QString window;
    ASSERT_TRUE(waitForSignalWindow(window, 30s));
    EXPECT_TRUE(waitForMarks(window, Mark::Cross, Mark::Tick, Mark::Tick, Mark::Cross, "first-signal"));
    EXPECT_TRUE(hasTitle(window, "Varnolite"));
    EXPECT_EQ(service_->requests().size(), 3u) << serviceLog().toStdString();
}

TEST_F(StartUpTest, service_error_of_a_hundred_kilobytes_shows_its_box_within_the_screen) {
    // 2,000 lines of about 50 bytes each.
    QString reply = "error:";
    for (int i = 1; i <= 2000; ++i) {
        reply += QString("line %1 of a long report from the service, padded\\n").arg(i, 4, 10, QChar('0'));
    }
    ASSERT_TRUE(startService(repliesOptions({reply})));
    ASSERT_TRUE(startVarnolite());
    QString dialog;
    ASSERT_TRUE(waitForPasswordDialog(dialog));
    ASSERT_TRUE(typePassword(dialog, "demo"));
    ASSERT_TRUE(desktop_->pressKey("Return"));

    QString box;
    ASSERT_TRUE(waitForErrorBox(box));
    const QRect screen = desktop_->grabScreen(QDir(artifacts_).filePath("long-error.png")).rect();
    const QRect client = desktop_->clientArea(box);
    EXPECT_TRUE(screen.contains(client)) << "the error box lies off the screen: client area at " << client.x() << ","
                                         << client.y() << " size " << client.width() << "x" << client.height();
    ASSERT_TRUE(dismissErrorBox());
    EXPECT_TRUE(endsWithoutSignalWindow("the long service error"));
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
    ASSERT_TRUE(startService(repliesOptions({kLoginReply, SignalReply("1", "0", "0", "1", "1", "first|second")})));
    ASSERT_TRUE(startVarnolite({}, {"-reverse", "-stylesheet", styleSheet, "-qwindowtitle", "Renamed"}));

    // Each step checks the dialog's title, its size and where its password box shows the masks.
    QString window;
    ASSERT_TRUE(logInAsDemo(window));
    EXPECT_TRUE(waitForMarks(window, Mark::Tick, Mark::Cross, Mark::Cross, Mark::Tick, "first-signal"));
    EXPECT_TRUE(hasTitle(window, "Varnolite"));
    EXPECT_TRUE(lookAtSignalWindow(window, "first-signal").pairReadsLeftToRight()) << "the pair selector is mirrored";
}

TEST_F(StartUpTest, cancel_ends_the_program_without_any_window) {
    ASSERT_TRUE(startService({}));
    ASSERT_TRUE(startVarnolite());

    QString dialog;
    ASSERT_TRUE(waitForPasswordDialog(dialog));
    ASSERT_TRUE(clickCancel(dialog));

    EXPECT_TRUE(endsWithoutSignalWindow("Cancel"));
    EXPECT_TRUE(service_->requests().empty()) << "Cancel must not query the service:\n" << serviceLog().toStdString();
}

// Each way of closing the dialog other than Cancel ends the program as Cancel does, with a password typed or not.
struct TCloseWay {
    const char* What;
    const char* Key;
};

class StartUpClosing : public E2eScenario, public ::testing::WithParamInterface<TCloseWay> {};

TEST_P(StartUpClosing, ends_the_program_without_any_window_or_query) {
    ASSERT_TRUE(startService({}));
    ASSERT_TRUE(startVarnolite());

    QString dialog;
    ASSERT_TRUE(waitForPasswordDialog(dialog));
    ASSERT_TRUE(typePassword(dialog, "demo"));
    ASSERT_TRUE(desktop_->pressKey(GetParam().Key)) << GetParam().What;

    EXPECT_TRUE(endsWithoutSignalWindow(GetParam().What));
    EXPECT_TRUE(service_->requests().empty()) << GetParam().What << " must not query the service:\n"
                                              << serviceLog().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EscapeAndCloseRequest, StartUpClosing,
                         ::testing::Values(TCloseWay{"Escape", "Escape"},
                                           // The window manager turns Alt+F4 into a close request, as the close box.
                                           TCloseWay{"the close request of Alt+F4", "alt+F4"}));

TEST_F(StartUpTest, service_error_ends_the_program_after_its_message) {
    ASSERT_TRUE(startService({"--error", "error:maintenance"}));
    ASSERT_TRUE(startVarnolite());

    QString dialog;
    ASSERT_TRUE(waitForPasswordDialog(dialog));
    ASSERT_TRUE(typePassword(dialog, "demo"));
    ASSERT_TRUE(desktop_->pressKey("Return"));

    QString box;
    ASSERT_TRUE(waitForErrorBox(box));
    EXPECT_TRUE(app_->isRunning()) << "the program ended before its message was dismissed";
    ASSERT_TRUE(dismissErrorBox());

    EXPECT_TRUE(endsWithoutSignalWindow("the service error"));
    EXPECT_TRUE(desktop_->visibleWindows(kDialogTitle).isEmpty()) << "a new password dialog appeared";
    ASSERT_EQ(service_->requests().size(), 1u) << serviceLog().toStdString();
    EXPECT_EQ(service_->requests().front().outcome, "error reply");
}
