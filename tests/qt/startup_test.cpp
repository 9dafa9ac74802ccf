// The start-up loop with the Qt faces: the real dialogs, the signal window and the main loop.
#include "flow/globals.h"
#include "qt/application_loop.h"
#include "qt/password_dialog.h"
#include "qt/password_dialog_face.h"
#include "qt/signal_window.h"
#include "qt/startup.h"
#include "tests/qt/modal_script.h"
#include "tests/qt/fakes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The signal window, once the start-up loop has made it.
TQtSignalWindow* SignalWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* signalWindow = qobject_cast<TQtSignalWindow*>(window)) {
            return signalWindow;
        }
    }
    return nullptr;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        services_.Query = query_.Query();
        services_.ErrorBox = &box_;
        services_.AskPassword = PasswordDialogPrompt(services_.Query, box_);
        services_.Alert = &alert_;
        services_.Pause = [](std::chrono::milliseconds) {};
        services_.Application = &application_;
    }

    void TearDown() override {
        MT4PASS.clear();
        MainForm = nullptr;
    }

    // Closes the signal window as soon as the main loop runs with it on screen; `seen` runs just before.
    void CloseSignalWindowOnceShown(std::function<void()> seen = {}) {
        closer_.setInterval(5);
        QObject::connect(&closer_, &QTimer::timeout, &closer_, [this, seen] {
            TQtSignalWindow* window = SignalWindow();
            if (window && window->isVisible() && application_.Running()) {
                closer_.stop();
                if (seen) {
                    seen();
                }
                window->close();
            }
        });
        closer_.start();
    }

    TScriptedQuery query_;
    TRecordingErrorBox box_;
    TCountingAlertPlayer alert_;
    TApplicationLoop application_;
    TQtServices services_;
    QTimer closer_;
};

TEST_F(StartupTest, stopping_the_first_dialog_ends_without_signal_window) {
    TModalScript<TQtPasswordDialog> script;
    script.Then([](TQtPasswordDialog& d) { QTest::keyClick(d.Password, Qt::Key_Escape); });
    RunStartupLoop(services_);
    EXPECT_EQ(mr, mrCancel);
    EXPECT_EQ(script.Done(), 1);
    EXPECT_EQ(SignalWindow(), nullptr);
}

TEST_F(StartupTest, rejected_and_unanswered_passwords_bring_a_fresh_dialog_until_one_is_accepted) {
    query_.Then({"error:6", "", "v1.7v", SignalReply("1")});
    QStringList fieldAtOpening;
    auto type = [&](const QString& text) {
        return [&, text](TQtPasswordDialog& d) {
            fieldAtOpening << d.Password->text();
            TypeAndPressEnter(d, text);
        };
    };
    TModalScript<TQtPasswordDialog> script;
    script.Then(type(QStringLiteral("wrong"))).Then(type(QStringLiteral("later"))).Then(type(QStringLiteral("demo")));
    CloseSignalWindowOnceShown();

    RunStartupLoop(services_);

    EXPECT_EQ(script.Done(), 3);
    EXPECT_EQ(fieldAtOpening, QStringList({"", "", ""}));
    EXPECT_EQ(box_.Messages.size(), 1u);
    EXPECT_EQ(mr, mrOk);
    ASSERT_NE(SignalWindow(), nullptr);
    EXPECT_EQ(MainForm, &SignalWindow()->Form());
    // Three dialog queries and the window's first refresh, all with the password stored last.
    EXPECT_EQ(query_.Passwords, (std::vector<std::string>{"wrong", "later", "demo", "demo"}));
    EXPECT_EQ(alert_.Plays, 1) << "the first refresh ran and showed CALL";
    EXPECT_TRUE(application_.Terminated());
}

TEST_F(StartupTest, accepted_password_runs_the_signal_window_once_and_modal_loops_still_work_afterwards) {
    query_.Then({"v1.7v", SignalReply("0")});
    TModalScript<TQtPasswordDialog> script;
    script.Then([](TQtPasswordDialog& d) { TypeAndPressEnter(d, QStringLiteral("demo")); });
    bool shownInLoop = false;
    CloseSignalWindowOnceShown([&] { shownInLoop = true; });

    RunStartupLoop(services_);

    EXPECT_TRUE(shownInLoop);
    EXPECT_EQ(script.Done(), 1);
    EXPECT_EQ(query_.Passwords.size(), 2u);

    // The ended main loop must not leave anything behind that ends the next modal loop at once.
    TModalScript<TQtPasswordDialog> later;
    later.Then([](TQtPasswordDialog& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); });
    EXPECT_EQ(services_.AskPassword().Result, mrCancel);
    EXPECT_EQ(later.Done(), 1);
}

TEST_F(StartupTest, service_error_in_the_first_refresh_ends_before_the_main_loop) {
    TScriptedPrompt prompt;
    prompt.Then({{u"demo", mrOk}});
    services_.AskPassword = prompt.Prompt();
    query_.Then({"error:expired"});

    RunStartupLoop(services_);

    EXPECT_EQ(prompt.Shown, 1);
    ASSERT_NE(SignalWindow(), nullptr);
    EXPECT_FALSE(SignalWindow()->isVisible());
    EXPECT_TRUE(application_.Terminated());
    EXPECT_FALSE(application_.Running());
    ASSERT_EQ(box_.Messages.size(), 1u);
    EXPECT_EQ(box_.Messages[0], QStringLiteral("Application will quit now!\n\rError (error:expired)"));
}

} // namespace
