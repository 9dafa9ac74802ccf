// Start-up scenarios: the password dialog against the real service, from the first key press to the signal window
// or the end of the program.
#include "tests/e2e/e2e_scenario.h"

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

    // WaitForPasswordDialog checks that the new dialog's box is empty.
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

TEST_F(StartUpTest, cancel_ends_the_program_without_any_window) {
    ASSERT_TRUE(StartService({}));
    ASSERT_TRUE(StartVarnolite());

    QString dialog;
    ASSERT_TRUE(WaitForPasswordDialog(dialog));
    ASSERT_TRUE(ClickCancel(dialog));

    EXPECT_TRUE(EndsWithoutSignalWindow("Cancel"));
    EXPECT_TRUE(service_->Requests().empty()) << "Cancel must not query the service:\n" << ServiceLog().toStdString();
}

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
