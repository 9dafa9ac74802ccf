// The common ground of every end-to-end scenario: a fresh X display, the demo service, the program, and the
// steps a user takes, each reporting what it expected and what it saw.
#include "tests/e2e/e2e_scenario.h"

#include "tests/e2e/program_under_test.h"

#include <QDir>
#include <QFile>
#include <iostream>

namespace {

// Places of the dialog's controls in its client area.
const QPoint kPasswordBox(264 + 108, 403 + 10);
// These points are fixed pixels, so they hold only while the dialog keeps the size that
// WaitForPasswordDialog checks.
const QPoint kOkButton(326 + 37, 435 + 12);
const QPoint kCancelButton(406 + 37, 435 + 12);

// Start-up of a Qt program, or of a Windows program under Wine, on a loaded machine, and one login (a query and the
// first refresh, each bounded by the client's time-outs).
constexpr auto kStartUp = 30s;
constexpr auto kLogin = 30s;

// Gives suite and test joined by a dot, which SetUp uses as a folder name. GoogleTest has no
// current test outside a running one and returns null then, so call this only from within a
// scenario.
QString ScenarioName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromUtf8(info->test_suite_name()) + "." + QString::fromUtf8(info->name());
}

} // namespace

// SignalReply("1", "0", "0", "0", "1", "a") gives "v1.7v;e2e;0;0;demo;1;0;0;0;1;a". Nothing is
// escaped, so a semicolon in an argument would shift the fields after it. kLoginReply calls this
// during static initialization, so it must not depend on globals of other source files.
QString SignalReply(const QString& criteria1, const QString& criteria2, const QString& criteria3,
                    const QString& criteria4, const QString& signal, const QString& tradeLog) {
    return QStringList{"v1.7v", "e2e", "0", "0", "demo", criteria1, criteria2, criteria3, criteria4, signal, tradeLog}
        .join(';');
}

// A failed ASSERT leaves this method at once, with the members created further down still null.
// GoogleTest then skips the scenario's body but still runs TearDown, which therefore has to cope
// with a partly built fixture.
void TE2eScenario::SetUp() {
    const TProgramUnderTest& program = TProgramUnderTest::Current();
    artifacts_ = QDir(E2E_ARTIFACTS_DIR).filePath(program.Name() + "/" + ScenarioName());
    // Clears what an earlier run of the same scenario left, so the folder holds pictures and logs
    // of one run. The program's name in the path keeps the Linux and Windows results apart.
    QDir(artifacts_).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(artifacts_)) << "cannot make " << artifacts_.toStdString();
    ASSERT_TRUE(runtimeDir_.isValid());
    // The display has to be up first: preparing the program and creating the desktop both take its
    // environment.
    x_ = std::make_unique<TXServer>(artifacts_, Screen());
    ASSERT_TRUE(x_->Start()) << x_->Error().toStdString();
    QString notReady;
    ASSERT_TRUE(program.Prepare(x_->Environment(), notReady)) << notReady.toStdString();
    desktop_ = std::make_unique<TXDesktop>(x_->Environment());
    service_ = std::make_unique<TDemoService>(artifacts_);
    app_ = std::make_unique<TVarnoliteApp>(artifacts_);
}

void TE2eScenario::TearDown() {
    if (HasFailure()) {
        // Taken before the resets below, while the display still exists. The empty window name
        // asks for the whole screen, since a failed scenario may have no signal window.
        LookAtSignalWindow({}, "at-failure");
        std::cout << "Screenshots and logs of this scenario: " << artifacts_.toStdString() << "\n"
                  << "Service log:\n"
                  << ServiceLog().toStdString();
        if (app_) {
            std::cout << "varnolite: " << app_->ExitDescription().toStdString() << "; standard error:\n"
                      << app_->ErrorOutput().toStdString() << std::endl;
        }
    }
    // Releases in the reverse order of creation: the program goes while its service and display
    // still exist, and the display goes last.
    app_.reset();
    service_.reset();
    desktop_.reset();
    x_.reset();
}

// SetUp creates the service without starting it, so a scenario that brings its own peer, as
// DrippingServiceTest does, simply leaves this call out.
testing::AssertionResult TE2eScenario::StartService(const QStringList& options) {
    if (!service_->Start(options)) {
        return testing::AssertionFailure() << "demo service with " << options.join(' ').toStdString()
                                           << " did not start: " << service_->Error().toStdString();
    }
    return testing::AssertionSuccess();
}

// Each reply becomes one line of the file, and a second call with the same file name replaces the
// first call's replies. A write failure is recorded without stopping the scenario, because the
// return value carries the options. The text is written as Latin-1, so characters outside it do
// not survive.
QStringList TE2eScenario::RepliesOptions(const QStringList& replies, const QString& fileName) {
    const QString path = QDir(artifacts_).filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write((replies.join('\n') + '\n').toLatin1()) < 0) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
    }
    return {"--replies", path};
}

testing::AssertionResult TE2eScenario::StartVarnolite(const QProcessEnvironment& extra, const QStringList& arguments) {
    QProcessEnvironment environment = x_->Environment();
    environment.insert("XDG_RUNTIME_DIR", runtimeDir_.path());
    environment.insert("PULSE_SERVER", "unix:" + runtimeDir_.filePath("no-sound-server"));
    // The program's log file goes to the scenario's own folder, never to the user's.
    environment.insert("XDG_STATE_HOME", QDir(artifacts_).filePath("state"));
    // Applied last, so a scenario's own value replaces a default set above; passing PULSE_SERVER,
    // for example, overrides the server that does not exist.
    for (const QString& name : extra.keys()) {
        environment.insert(name, extra.value(name));
    }
    if (!app_->Start(environment, arguments)) {
        return testing::AssertionFailure() << "varnolite did not start: " << app_->Error().toStdString();
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult TE2eScenario::WaitForPasswordDialog(QString& dialog) {
    const auto found = desktop_->WaitForWindow(kDialogTitle, kStartUp);
    if (!found) {
        return testing::AssertionFailure()
               << "expected one window titled \"Please Enter Password - Varnolite\" within " << kStartUp.count()
               << " s; saw " << desktop_->VisibleWindows(kDialogTitle).size() << " ("
               << app_->ExitDescription().toStdString() << ")";
    }
    dialog = *found;
    // The window is found once it is mapped, which may be a moment before its first paint.
    TPasswordDialogView view = LookAtDialog(dialog, "dialog-opened");
    // The result is not needed: the checks below judge the last view, which also tells the failure
    // message what was on the screen.
    PollUntil(
        [&] {
            view = LookAtDialog(dialog, "dialog-opened");
            return view.IsPainted();
        },
        kStartUp, 200ms);
    if (!view.HasDialogSize() || !view.IsPainted() || view.PasswordBoxHasText()) {
        return testing::AssertionFailure()
               << "expected a painted 723x480 dialog with an empty password box; saw " << view.Describe().toStdString();
    }
    // Comes last because the keys of the following steps go to whichever window has the focus.
    if (!desktop_->Focus(dialog)) {
        return testing::AssertionFailure()
               << "the password dialog " << dialog.toStdString() << " could not be given the focus; it stayed with "
               << desktop_->FocusedWindow().toStdString();
    }
    return testing::AssertionSuccess();
}

// The click puts the keyboard focus into the box before the keys are sent. Waiting for the masks
// then makes sure that LogInAsDemo presses Enter only after typed text has reached the box.
testing::AssertionResult TE2eScenario::TypePassword(const QString& dialog, const QString& password) {
    if (!desktop_->ClickAt(dialog, kPasswordBox) || !desktop_->Type(password)) {
        return testing::AssertionFailure() << "could not type into the password box";
    }
    TPasswordDialogView view = LookAtDialog(dialog, "password-typed");
    if (!PollUntil(
            [&] {
                view = LookAtDialog(dialog, "password-typed");
                return view.PasswordBoxHasText();
            },
            5s, 200ms)) {
        return testing::AssertionFailure()
               << "expected masks in the password box after typing; saw " << view.Describe().toStdString();
    }
    return testing::AssertionSuccess();
}

// Success means only that the click was sent; the scenario must wait for its effect itself.
testing::AssertionResult TE2eScenario::ClickOk(const QString& dialog) {
    return desktop_->ClickAt(dialog, kOkButton) ? testing::AssertionSuccess()
                                                : testing::AssertionFailure() << "could not click OK";
}

testing::AssertionResult TE2eScenario::ClickCancel(const QString& dialog) {
    return desktop_->ClickAt(dialog, kCancelButton) ? testing::AssertionSuccess()
                                                    : testing::AssertionFailure() << "could not click Cancel";
}

// The wait is as long as that for a whole login, because the error may only come once the login's
// query has failed. `box` is set on success alone.
testing::AssertionResult TE2eScenario::WaitForErrorBox(QString& box) {
    const auto found = desktop_->WaitForWindow(kErrorTitle, kLogin);
    if (!found) {
        return testing::AssertionFailure()
               << "expected one window titled \"Error\" within " << kLogin.count() << " s; saw "
               << desktop_->VisibleWindows(kErrorTitle).size() << " (" << app_->ExitDescription().toStdString() << ")";
    }
    box = *found;
    return testing::AssertionSuccess();
}

testing::AssertionResult TE2eScenario::DismissErrorBox() {
    QString box;
    if (auto shown = WaitForErrorBox(box); !shown) {
        return shown;
    }
    // Keeps a picture of the box while it is still open; the view it returns is not needed.
    LookAtSignalWindow({}, "error-box");
    if (!desktop_->Focus(box) || !desktop_->PressKey("Return")) {
        return testing::AssertionFailure()
               << "could not press the error box's OK; the focus is with " << desktop_->FocusedWindow().toStdString()
               << ", the box is " << box.toStdString();
    }
    if (!desktop_->WaitForNoWindow(kErrorTitle, 10s)) {
        return testing::AssertionFailure() << "expected the error box to close after Enter on its OK; it stayed";
    }
    return testing::AssertionSuccess();
}

// Waits for the plain title but counts the windows with the wider pattern, so a window stuck at
// "Varnolite - updating ..." shows up in the message as 1 instead of 0. The message gives whole
// seconds: 1500 ms reads as 1 s.
testing::AssertionResult TE2eScenario::WaitForSignalWindow(QString& window, std::chrono::milliseconds timeout) {
    const auto found = desktop_->WaitForWindow(kSignalTitle, timeout);
    if (!found) {
        return testing::AssertionFailure()
               << "expected one window titled \"Varnolite\" within " << timeout.count() / 1000 << " s; saw "
               << desktop_->VisibleWindows(kAnySignalTitle).size() << " signal windows ("
               << app_->ExitDescription().toStdString() << ")";
    }
    window = *found;
    return testing::AssertionSuccess();
}

testing::AssertionResult TE2eScenario::EndsWithoutSignalWindow(const std::string& after) {
    bool signalWindowSeen = false;
    const bool ended = PollUntil(
        [&] {
            // Once set, the flag stays set, so a signal window that has closed again before the
            // program ends still fails the step. The windows are looked at before the program's
            // state, so even the last poll includes a look.
            signalWindowSeen = signalWindowSeen || !desktop_->VisibleWindows(kAnySignalTitle).isEmpty();
            return !app_->IsRunning();
        },
        15s);
    if (!ended || !app_->ExitedNormally() || signalWindowSeen) {
        return testing::AssertionFailure()
               << "expected the program to end by itself after " << after << " without showing a signal window; "
               << app_->ExitDescription().toStdString() << (signalWindowSeen ? ", and a signal window appeared" : "");
    }
    return testing::AssertionSuccess();
}

// The service and the program must already be running. Each step hands its own failure back
// unchanged, so the message names the step that stopped the login. `window` is set only when the
// signal window was found.
testing::AssertionResult TE2eScenario::LogInAsDemo(QString& window) {
    QString dialog;
    if (auto step = WaitForPasswordDialog(dialog); !step) {
        return step;
    }
    if (auto step = TypePassword(dialog, "demo"); !step) {
        return step;
    }
    if (!desktop_->PressKey("Return")) {
        return testing::AssertionFailure() << "could not press Enter in the password box";
    }
    return WaitForSignalWindow(window, kLogin);
}

TSignalWindowView TE2eScenario::LookAtSignalWindow(const QString& window, const QString& label) {
    return TSignalWindowView(GrabClient(window, label));
}

TPasswordDialogView TE2eScenario::LookAtDialog(const QString& window, const QString& label) {
    return TPasswordDialogView(GrabClient(window, label));
}

// All four marks must match in one and the same picture; marks seen in different grabs do not add
// up. The view lives outside the lambda so that the failure message can describe the last grab.
testing::AssertionResult TE2eScenario::WaitForMarks(const QString& window, TMark m1, TMark m2, TMark m3, TMark m4,
                                                    const QString& label, std::chrono::milliseconds timeout) {
    TSignalWindowView view = LookAtSignalWindow(window, label);
    const bool shown = PollUntil(
        [&] {
            view = LookAtSignalWindow(window, label);
            return view.Mark(1) == m1 && view.Mark(2) == m2 && view.Mark(3) == m3 && view.Mark(4) == m4;
        },
        timeout, 200ms);
    if (!shown) {
        return testing::AssertionFailure()
               << "expected marks " << TSignalWindowView::Name(m1).toStdString() << ", "
               << TSignalWindowView::Name(m2).toStdString() << ", " << TSignalWindowView::Name(m3).toStdString() << ", "
               << TSignalWindowView::Name(m4).toStdString() << " (" << label.toStdString() << "); saw "
               << view.Describe().toStdString();
    }
    return testing::AssertionSuccess();
}

// Looks once, without waiting, and needs an exact match in both properties, so the caller has to
// wait for a title that is still changing.
testing::AssertionResult TE2eScenario::HasTitle(const QString& window, const QString& title) {
    const QString netWmName = desktop_->NetWmName(window);
    const QString wmName = desktop_->WmName(window);
    if (netWmName != title || wmName != title) {
        return testing::AssertionFailure()
               << "expected the title \"" << title.toStdString() << "\" in _NET_WM_NAME and WM_NAME; saw \""
               << netWmName.toStdString() << "\" and \"" << wmName.toStdString() << "\"";
    }
    return testing::AssertionSuccess();
}

// TearDown also asks for the log when SetUp stopped before creating the service; the text is then
// empty.
QString TE2eScenario::ServiceLog() {
    return service_ ? service_->LogText() : QString();
}

QImage TE2eScenario::GrabClient(const QString& window, const QString& label) {
    // Repeated looks under one label (while waiting for a change) keep only the latest picture.
    QString& path = shotPaths_[label];
    if (path.isEmpty()) {
        // Looking the label up has already inserted its entry, so the count starts at 1. A login
        // saves 01-dialog-opened.png and 02-password-typed.png, and a later look under either
        // label overwrites that file.
        path = QDir(artifacts_).filePath(QString("%1-%2.png").arg(shotPaths_.size(), 2, 10, QChar('0')).arg(label));
    }
    // There is no desktop when SetUp failed early, yet TearDown still asks for a picture; it gets
    // a null image.
    const QImage screen = desktop_ ? desktop_->GrabScreen(path) : QImage();
    if (window.isEmpty()) {
        return screen;
    }
    // The empty area needs its own case: QImage::copy takes a null rectangle to mean the entire
    // image, so a window without an area would otherwise be read from the whole screen.
    const QRect area = desktop_->ClientArea(window);
    return area.isEmpty() ? QImage() : screen.copy(area);
}
