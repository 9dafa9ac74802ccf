// The start-up loop: dialogs until one accepts or stops, then the signal window exactly once.
#include "shell/application_loop.h"
#include "shell/mainunit.h"
#include "shell/password_unit.h"
#include "shell/startup.h"
#include "tests/shell/case_name.h"
#include "tests/shell/modal_script.h"
#include "tests/shell/shell_fakes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs RunStartupLoop on fakes: scripted service replies, recorded error boxes, counted alerts and
// pauses that take no time. The dialog and the signal window are real, and both block in event
// loops, so a test queues its replies, its dialog actions and the closing of the window before it
// starts the loop, and checks the results once the loop has returned.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        services_.Query = query_.Query();
        services_.ErrorBox = &box_;
        // Takes the query set two lines above, so the order matters. This prompt opens the real
        // dialog; the last two tests put a scripted prompt in its place.
        services_.AskPassword = PasswordDialogPrompt(services_.Query, box_);
        services_.Alert = &alert_;
        services_.Pause = [](std::chrono::milliseconds) {};
        services_.Application = &application_;
    }

    void TearDown() override {
        // The stored password and the window pointer are globals that outlive a test. Without this
        // reset the next test would start with the last password typed.
        MT4PASS.clear();
        MainForm = nullptr;
    }

    // Closes the signal window as soon as the main loop runs with it on screen; `seen` runs just before.
    void CloseSignalWindowOnceShown(std::function<void()> seen = {}) {
        closer_.setInterval(5);
        // The timer also fires inside a password dialog's event loop. There the condition fails,
        // and the timer simply tries again 5 ms later.
        QObject::connect(&closer_, &QTimer::timeout, &closer_, [this, seen] {
            if (MainForm && MainForm->isVisible() && application_.Running()) {
                // Stopped first, so that a nested event loop in `seen` or in the closing cannot
                // enter this branch again.
                closer_.stop();
                if (seen) {
                    seen();
                }
                MainForm->close();
            }
        });
        closer_.start();
    }

    TScriptedQuery query_;
    TRecordingErrorBox box_;
    TCountingAlertPlayer alert_;
    TApplicationLoop application_;
    TShellServices services_;
    QTimer closer_;
};

struct TStopCase {
    const char* Name;
    std::function<void(TPasswordDlg&)> Stop;
};

class StartupStopTest : public StartupTest, public ::testing::WithParamInterface<TStopCase> {};

TEST_P(StartupStopTest, stopping_the_first_dialog_ends_without_signal_window) {
    TModalScript<TPasswordDlg> script;
    // Queued before the loop starts, because RunStartupLoop does not return while a dialog is
    // open.
    script.Then(GetParam().Stop);
    RunStartupLoop(services_);
    EXPECT_EQ(mr, mrCancel);
    EXPECT_EQ(script.Done(), 1);
    EXPECT_EQ(MainForm, nullptr);
    // Stopping the dialog must not send a password to the service.
    EXPECT_TRUE(query_.Passwords.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StartupStopTest,
    ::testing::Values(TStopCase{"Cancel", [](TPasswordDlg& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); }},
                      TStopCase{"Escape", [](TPasswordDlg& d) { QTest::keyClick(d.Password, Qt::Key_Escape); }},
                      TStopCase{"CloseBox", [](TPasswordDlg& d) { d.close(); }}),
    CaseName<TStopCase>);

TEST_F(StartupTest, service_error_ends_after_its_message_without_signal_window) {
    query_.Then({"error:suspended"});
    TModalScript<TPasswordDlg> script;
    script.Then([](TPasswordDlg& d) { TypeAndPressEnter(d, QStringLiteral("pw")); });
    RunStartupLoop(services_);
    EXPECT_EQ(mr, mrCancel);
    EXPECT_EQ(MainForm, nullptr);
    ASSERT_EQ(box_.Messages.size(), 1u);
    EXPECT_EQ(box_.Messages[0], QStringLiteral("Application will quit now!\n\rError (error:suspended)"));
}

TEST_F(StartupTest, rejected_and_unanswered_passwords_bring_a_fresh_dialog_until_one_is_accepted) {
    // The first three replies answer one dialog each: a rejection, no answer and an acceptance.
    // The fourth goes to the window's first refresh.
    query_.Then({"error:6", "", "v1.7v", SignalReply("1")});
    QStringList fieldAtOpening;
    QStringList storedAtOpening;
    auto type = [&](const QString& text) {
        // `text` is captured by value because the returned action runs long after this call has
        // ended; the lists are captured by reference and outlive the loop.
        return [&, text](TPasswordDlg& d) {
            // Both values are read before anything is typed, so they show the state that the
            // previous dialog left behind.
            fieldAtOpening << d.Password->text();
            storedAtOpening << MT4PASS;
            TypeAndPressEnter(d, text);
        };
    };
    TModalScript<TPasswordDlg> script;
    script.Then(type(QStringLiteral("wrong"))).Then(type(QStringLiteral("later"))).Then(type(QStringLiteral("demo")));
    CloseSignalWindowOnceShown();

    RunStartupLoop(services_);

    EXPECT_EQ(script.Done(), 3);
    EXPECT_EQ(fieldAtOpening, QStringList({"", "", ""}));
    EXPECT_EQ(storedAtOpening, QStringList({"", "wrong", "later"})) << "the rejected password stays stored";
    EXPECT_EQ(box_.Messages.size(), 1u);
    EXPECT_EQ(mr, mrOk);
    ASSERT_NE(MainForm, nullptr);
    // Three dialog queries and the window's first refresh, all with the password stored last.
    EXPECT_EQ(query_.Passwords, (std::vector<std::string>{"wrong", "later", "demo", "demo"}));
    EXPECT_EQ(alert_.Plays, 1) << "the first refresh ran and showed CALL";
    EXPECT_TRUE(application_.Terminated());
}

TEST_F(StartupTest, accepted_password_runs_the_signal_window_once_and_modal_loops_still_work_afterwards) {
    query_.Then({"v1.7v", SignalReply("0")});
    TModalScript<TPasswordDlg> script;
    script.Then([](TPasswordDlg& d) { TypeAndPressEnter(d, QStringLiteral("demo")); });
    bool shownInLoop = false;
    CloseSignalWindowOnceShown([&] { shownInLoop = true; });

    RunStartupLoop(services_);

    EXPECT_TRUE(shownInLoop);
    EXPECT_EQ(script.Done(), 1);
    // One query came from the dialog and one from the window's first refresh.
    EXPECT_EQ(query_.Passwords.size(), 2u);

    // The ended main loop must not leave anything behind that ends the next modal loop at once.
    TModalScript<TPasswordDlg> later;
    later.Then([](TPasswordDlg& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); });
    // A quit request left over from the main loop would end this dialog before the script could
    // click Cancel, and Done would then stay at 0.
    EXPECT_EQ(TPasswordDlg::ExecuteModal(services_.Query, box_), mrCancel);
    EXPECT_EQ(later.Done(), 1);
}

TEST_F(StartupTest, service_error_in_the_first_refresh_ends_before_the_main_loop) {
    // The scripted prompt asks the service nothing, so the single reply queued below goes to the
    // window's first refresh.
    TScriptedPrompt prompt;
    prompt.Then({{QStringLiteral("demo"), mrOk}});
    services_.AskPassword = prompt.Prompt();
    query_.Then({"error:expired"});

    RunStartupLoop(services_);

    EXPECT_EQ(prompt.Shown, 1);
    // The window was created before its refresh failed, so the pointer is set although the window
    // was never shown.
    ASSERT_NE(MainForm, nullptr);
    EXPECT_FALSE(MainForm->isVisible());
    EXPECT_TRUE(application_.Terminated());
    EXPECT_FALSE(application_.Running());
    ASSERT_EQ(box_.Messages.size(), 1u);
    EXPECT_EQ(box_.Messages[0], QStringLiteral("Application will quit now!\n\rError (error:expired)"));
}

TEST_F(StartupTest, main_form_is_set_before_the_first_refresh) {
    TScriptedPrompt prompt;
    prompt.Then({{QStringLiteral("demo"), mrOk}});
    services_.AskPassword = prompt.Prompt();
    bool setDuringFirstRefresh = false;
    // With the scripted prompt no query comes from a dialog, so the hook first runs in the
    // window's refresh. No replies are queued, and the refresh gets an empty answer.
    query_.DuringQuery = [&] { setDuringFirstRefresh = MainForm != nullptr; };
    CloseSignalWindowOnceShown();
    RunStartupLoop(services_);
    EXPECT_TRUE(setDuringFirstRefresh);
}

} // namespace
