// The start-up loop: dialogs until one accepts or stops, then the signal window exactly once.
#include "tests/util/case_name.h"
#include "modal_script.h"
#include "shell/application_loop.h"
#include "shell/mainunit.h"
#include "shell/password_unit.h"
#include "shell/startup.h"
#include "shell_fakes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        services.Query = query.Query();
        services.ErrorBox = &box;
        services.AskPassword = PasswordDialogPrompt(services.Query, box);
        services.Alert = &alert;
        services.Pause = [](std::chrono::milliseconds) {};
        services.Application = &application;
    }

    void TearDown() override {
        MT4PASS.clear();
        MainForm = nullptr;
    }

    // Closes the signal window as soon as the main loop runs with it on screen; `seen` runs just before.
    void CloseSignalWindowOnceShown(std::function<void()> seen = {}) {
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, &closer, [this, seen] {
            if (MainForm && MainForm->isVisible() && application.Running()) {
                closer.stop();
                if (seen) {
                    seen();
                }
                MainForm->close();
            }
        });
        closer.start();
    }

    TScriptedQuery query;
    TRecordingErrorBox box;
    TCountingAlertPlayer alert;
    TApplicationLoop application;
    TShellServices services;
    QTimer closer;
};

struct TStopCase {
    const char* Name;
    std::function<void(TPasswordDlg&)> Stop;
};

class StartupStopTest : public StartupTest, public ::testing::WithParamInterface<TStopCase> {};

TEST_P(StartupStopTest, StoppingTheFirstDialogEndsWithoutSignalWindow) {
    TModalScript<TPasswordDlg> script;
    script.Then(GetParam().Stop);
    RunStartupLoop(services);
    EXPECT_EQ(mr, mrCancel);
    EXPECT_EQ(script.Done(), 1);
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_TRUE(query.Passwords.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StartupStopTest,
    ::testing::Values(TStopCase{"Cancel", [](TPasswordDlg& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); }},
                      TStopCase{"Escape", [](TPasswordDlg& d) { QTest::keyClick(d.Password, Qt::Key_Escape); }},
                      TStopCase{"CloseBox", [](TPasswordDlg& d) { d.close(); }}),
    CaseName<TStopCase>);

TEST_F(StartupTest, ServiceErrorEndsAfterItsMessageWithoutSignalWindow) {
    query.Then({"error:suspended"});
    TModalScript<TPasswordDlg> script;
    script.Then([](TPasswordDlg& d) { TypeAndPressEnter(d, QStringLiteral("pw")); });
    RunStartupLoop(services);
    EXPECT_EQ(mr, mrCancel);
    EXPECT_EQ(MainForm, nullptr);
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(box.Messages[0], QStringLiteral("Application will quit now!\n\rError (error:suspended)"));
}

TEST_F(StartupTest, RejectedAndUnansweredPasswordsBringAFreshDialogUntilOneIsAccepted) {
    query.Then({"error:6", "", "v1.7v", SignalReply("1")});
    QStringList fieldAtOpening;
    QStringList storedAtOpening;
    auto type = [&](const QString& text) {
        return [&, text](TPasswordDlg& d) {
            fieldAtOpening << d.Password->text();
            storedAtOpening << MT4PASS;
            TypeAndPressEnter(d, text);
        };
    };
    TModalScript<TPasswordDlg> script;
    script.Then(type(QStringLiteral("wrong"))).Then(type(QStringLiteral("later"))).Then(type(QStringLiteral("demo")));
    CloseSignalWindowOnceShown();

    RunStartupLoop(services);

    EXPECT_EQ(script.Done(), 3);
    EXPECT_EQ(fieldAtOpening, QStringList({"", "", ""}));
    EXPECT_EQ(storedAtOpening, QStringList({"", "wrong", "later"})) << "the rejected password stays stored";
    EXPECT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(mr, mrOk);
    ASSERT_NE(MainForm, nullptr);
    // Three dialog queries and the window's first refresh, all with the password stored last.
    EXPECT_EQ(query.Passwords, (std::vector<std::string>{"wrong", "later", "demo", "demo"}));
    EXPECT_EQ(alert.Plays, 1) << "the first refresh ran and showed CALL";
    EXPECT_TRUE(application.Terminated());
}

TEST_F(StartupTest, AcceptedPasswordRunsTheSignalWindowOnceAndModalLoopsStillWorkAfterwards) {
    query.Then({"v1.7v", SignalReply("0")});
    TModalScript<TPasswordDlg> script;
    script.Then([](TPasswordDlg& d) { TypeAndPressEnter(d, QStringLiteral("demo")); });
    bool shownInLoop = false;
    CloseSignalWindowOnceShown([&] { shownInLoop = true; });

    RunStartupLoop(services);

    EXPECT_TRUE(shownInLoop);
    EXPECT_EQ(script.Done(), 1);
    EXPECT_EQ(query.Passwords.size(), 2u);

    // The ended main loop must not leave anything behind that ends the next modal loop at once.
    TModalScript<TPasswordDlg> later;
    later.Then([](TPasswordDlg& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); });
    EXPECT_EQ(TPasswordDlg::ExecuteModal(services.Query, box), mrCancel);
    EXPECT_EQ(later.Done(), 1);
}

TEST_F(StartupTest, ServiceErrorInTheFirstRefreshEndsBeforeTheMainLoop) {
    TScriptedPrompt prompt;
    prompt.Then({{QStringLiteral("demo"), mrOk}});
    services.AskPassword = prompt.Prompt();
    query.Then({"error:expired"});

    RunStartupLoop(services);

    EXPECT_EQ(prompt.Shown, 1);
    ASSERT_NE(MainForm, nullptr);
    EXPECT_FALSE(MainForm->isVisible());
    EXPECT_TRUE(application.Terminated());
    EXPECT_FALSE(application.Running());
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(box.Messages[0], QStringLiteral("Application will quit now!\n\rError (error:expired)"));
}

TEST_F(StartupTest, MainFormIsSetBeforeTheFirstRefresh) {
    TScriptedPrompt prompt;
    prompt.Then({{QStringLiteral("demo"), mrOk}});
    services.AskPassword = prompt.Prompt();
    bool setDuringFirstRefresh = false;
    query.DuringQuery = [&] { setDuringFirstRefresh = MainForm != nullptr; };
    CloseSignalWindowOnceShown();
    RunStartupLoop(services);
    EXPECT_TRUE(setDuringFirstRefresh);
}

} // namespace
