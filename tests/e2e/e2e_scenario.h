// The common ground of every end-to-end scenario: a fresh X display, the demo service, the program, and the
// steps a user takes, each reporting what it expected and what it saw.
#pragma once

#include "tests/e2e/demo_service.h"
#include "tests/e2e/password_dialog_view.h"
#include "tests/e2e/polling.h"
#include "tests/e2e/signal_window_view.h"
#include "tests/e2e/varnolite_app.h"
#include "tests/e2e/x_desktop.h"
#include "tests/e2e/x_server.h"

#include <QPoint>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// Window titles as extended regular expressions for xdotool.
inline const QString kDialogTitle = QStringLiteral("^Please Enter Password - Varnolite$");
inline const QString kErrorTitle = QStringLiteral("^Error$");
inline const QString kSignalTitle = QStringLiteral("^Varnolite$");
inline const QString kAnySignalTitle = QStringLiteral("^Varnolite( - updating \\.\\.\\.)?$");

// One signal reply of the service: the four criteria ("1" met), the signal code ("1" call, "2" put) and the trade
// log, behind four fields the client does not read.
QString SignalReply(const QString& criteria1, const QString& criteria2, const QString& criteria3,
                    const QString& criteria4, const QString& signal, const QString& tradeLog);

// The reply to the login's query. The login only classifies it, so nothing of it ever shows; scenarios tell the
// first refresh's reply from it by its criteria.
inline const QString kLoginReply = SignalReply("0", "0", "0", "0", "0", "");

// Each scenario gets its own X display, demo service and program, and a folder for its screenshots and logs.
class TE2eScenario : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The screen of the scenario's display, as Xvfb reads it.
    virtual QString Screen() const { return kLargeScreen; }

    // Starts the demo service with scenario options.
    testing::AssertionResult StartService(const QStringList& options);

    // Writes reply lines (escapes as the demo service reads them) to a file and returns the options that play them.
    QStringList RepliesOptions(const QStringList& replies, const QString& fileName = "replies.txt");

    // Starts the program; `environment` adds to the display's (the sound server, for instance). Without a sound
    // server of its own the program gets one that does not exist, so no scenario plays into the desktop's.
    // `arguments` go on its command line.
    testing::AssertionResult StartVarnolite(const QProcessEnvironment& extra = {}, const QStringList& arguments = {});

    // Waits for the one password dialog, checks its size and its empty box, and gives it the focus.
    testing::AssertionResult WaitForPasswordDialog(QString& dialog);

    // Types into the dialog's password box and checks that the box now shows masks.
    testing::AssertionResult TypePassword(const QString& dialog, const QString& password);

    // Clicks OK or Cancel of the dialog.
    testing::AssertionResult ClickOk(const QString& dialog);
    testing::AssertionResult ClickCancel(const QString& dialog);

    // Waits for the error box and presses its OK button with the Enter key; waits until it has gone.
    testing::AssertionResult DismissErrorBox();

    // Waits for the error box without touching it.
    testing::AssertionResult WaitForErrorBox(QString& box);

    // Waits for the signal window, titled "Varnolite".
    testing::AssertionResult WaitForSignalWindow(QString& window, std::chrono::milliseconds timeout);

    // Waits until the program ends by itself, without a crash and without a signal window appearing meanwhile.
    testing::AssertionResult EndsWithoutSignalWindow(const std::string& after);

    // The whole login with "demo": dialog, password, Enter, the signal window.
    testing::AssertionResult LogInAsDemo(QString& window);

    // Grabs the screen (kept as <label>.png) and reads the window's client area from it.
    TSignalWindowView LookAtSignalWindow(const QString& window, const QString& label);
    TPasswordDialogView LookAtDialog(const QString& window, const QString& label);

    // Waits until the window shows the four marks (re-grabbing the screen), and says what it showed last if not.
    testing::AssertionResult WaitForMarks(const QString& window, TMark m1, TMark m2, TMark m3, TMark m4,
                                          const QString& label, std::chrono::milliseconds timeout = 5s);

    // Checks that both title properties of the window hold `title`.
    testing::AssertionResult HasTitle(const QString& window, const QString& title);

    // The service's outcomes so far, each on its own line, for failure messages.
    QString ServiceLog();

    // The folder that keeps this scenario's screenshots and logs.
    QString artifacts_;
    std::unique_ptr<TXServer> x_;
    std::unique_ptr<TXDesktop> desktop_;
    std::unique_ptr<TDemoService> service_;
    std::unique_ptr<TVarnoliteApp> app_;

private:
    QImage GrabClient(const QString& window, const QString& label);

    QTemporaryDir runtimeDir_;
    std::map<QString, QString> shotPaths_;
};
