// The Qt program's start-up: its password prompt, start-up face and main loop wired together, from the real dialog to
// the signal window on the screen. What the start-up loop decides is tested on scripted faces (tests/flow), what the
// dialog and the main loop do for it in the face contract (tests/face).
#include "flow/globals.h"
#include "qt/application_loop.h"
#include "qt/password_dialog.h"
#include "qt/password_dialog_face.h"
#include "qt/signal_window.h"
#include "qt/startup.h"
#include "tests/qt/fakes.h"
#include "tests/qt/modal_script.h"

#include <QApplication>
#include <QTimer>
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
        mr = 0;
    }

    TScriptedQuery query_;
    TRecordingErrorBox box_;
    TCountingAlertPlayer alert_;
    TApplicationLoop application_;
    TQtServices services_;
};

TEST_F(StartupTest, accepted_password_shows_the_signal_window_in_the_main_loop_until_it_is_closed) {
    query_.Then({"v1.7v", SignalReply("0")});
    TModalScript<TQtPasswordDialog> script;
    script.Then([](TQtPasswordDialog& d) { TypeAndPressEnter(d, QStringLiteral("demo")); });
    // Closes the signal window as soon as the main loop runs with it on the screen.
    bool shownInLoop = false;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        TQtSignalWindow* window = SignalWindow();
        if (window && window->isVisible() && application_.Running()) {
            closer.stop();
            shownInLoop = true;
            window->close();
        }
    });
    closer.start();

    RunStartupLoop(services_);

    EXPECT_EQ(script.Done(), 1);
    EXPECT_TRUE(shownInLoop);
    ASSERT_NE(SignalWindow(), nullptr);
    EXPECT_EQ(MainForm, &SignalWindow()->Form()) << "the flow the start-up loop ran is the window's own";
    EXPECT_EQ(query_.Passwords, (std::vector<std::string>{"demo", "demo"}))
        << "the dialog's query and the first refresh";
    EXPECT_TRUE(application_.Terminated()) << "closing the window ended the program";
    EXPECT_FALSE(application_.Running());
}

} // namespace
