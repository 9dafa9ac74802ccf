// Start-up scenarios: the password dialog against the real service, from the first key press to the signal window
// or the end of the program.
#include "e2e_scenario.h"

namespace {

using StartUp = E2eScenario;

} // namespace

TEST_F(StartUp, AcceptedLoginShowsTheFirstSignal) {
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

TEST_F(StartUp, WrongPasswordThenTheRightOne) {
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

TEST_F(StartUp, CancelEndsTheProgramWithoutAnyWindow) {
    ASSERT_TRUE(startService({}));
    ASSERT_TRUE(startVarnolite());

    QString dialog;
    ASSERT_TRUE(waitForPasswordDialog(dialog));
    ASSERT_TRUE(clickCancel(dialog));

    EXPECT_TRUE(endsWithoutSignalWindow("Cancel"));
    EXPECT_TRUE(service_->requests().empty()) << "Cancel must not query the service:\n" << serviceLog().toStdString();
}

// Each way of closing the dialog other than Cancel ends the program as Cancel does, with a password typed or not.
struct CloseWay {
    const char* what;
    const char* key;
};

class StartUpClosing : public E2eScenario, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(StartUpClosing, EndsTheProgramWithoutAnyWindowOrQuery) {
    ASSERT_TRUE(startService({}));
    ASSERT_TRUE(startVarnolite());

    QString dialog;
    ASSERT_TRUE(waitForPasswordDialog(dialog));
    ASSERT_TRUE(typePassword(dialog, "demo"));
    ASSERT_TRUE(desktop_->pressKey(GetParam().key)) << GetParam().what;

    EXPECT_TRUE(endsWithoutSignalWindow(GetParam().what));
    EXPECT_TRUE(service_->requests().empty()) << GetParam().what << " must not query the service:\n"
                                              << serviceLog().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EscapeAndCloseRequest, StartUpClosing,
                         ::testing::Values(CloseWay{"Escape", "Escape"},
                                           // The window manager turns Alt+F4 into a close request, as the close box.
                                           CloseWay{"the close request of Alt+F4", "alt+F4"}));

TEST_F(StartUp, ServiceErrorEndsTheProgramAfterItsMessage) {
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
