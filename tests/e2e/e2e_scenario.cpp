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
const QPoint kOkButton(326 + 37, 435 + 12);
const QPoint kCancelButton(406 + 37, 435 + 12);

// Start-up of a Qt program, or of a Windows program under Wine, on a loaded machine, and one login (a query and the
// first refresh, each bounded by the client's time-outs).
constexpr auto kStartUp = 30s;
constexpr auto kLogin = 30s;

QString ScenarioName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromUtf8(info->test_suite_name()) + "." + QString::fromUtf8(info->name());
}

} // namespace

QString SignalReply(const QString& criteria1, const QString& criteria2, const QString& criteria3,
                    const QString& criteria4, const QString& signal, const QString& tradeLog) {
    return QStringList{"v1.7v", "e2e", "0", "0", "demo", criteria1, criteria2, criteria3, criteria4, signal, tradeLog}
        .join(';');
}

void E2eScenario::SetUp() {
    const TProgramUnderTest& program = TProgramUnderTest::Current();
    artifacts_ = QDir(E2E_ARTIFACTS_DIR).filePath(program.Name() + "/" + ScenarioName());
    QDir(artifacts_).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(artifacts_)) << "cannot make " << artifacts_.toStdString();
    ASSERT_TRUE(runtimeDir_.isValid());
    x_ = std::make_unique<XServer>(artifacts_);
    ASSERT_TRUE(x_->start()) << x_->error().toStdString();
    QString notReady;
    ASSERT_TRUE(program.Prepare(x_->environment(), notReady)) << notReady.toStdString();
    desktop_ = std::make_unique<XDesktop>(x_->environment());
    service_ = std::make_unique<DemoService>(artifacts_);
    app_ = std::make_unique<VarnoliteApp>(artifacts_);
}

void E2eScenario::TearDown() {
    if (HasFailure()) {
        lookAtSignalWindow({}, "at-failure");
        std::cout << "Screenshots and logs of this scenario: " << artifacts_.toStdString() << "\n"
                  << "Service log:\n"
                  << serviceLog().toStdString();
        if (app_) {
            std::cout << "varnolite: " << app_->exitDescription().toStdString() << "; standard error:\n"
                      << app_->errorOutput().toStdString() << std::endl;
        }
    }
    app_.reset();
    TProgramUnderTest::Current().CleanUp();
    service_.reset();
    desktop_.reset();
    x_.reset();
}

testing::AssertionResult E2eScenario::startService(const QStringList& options) {
    if (!service_->start(options)) {
        return testing::AssertionFailure() << "demo service with " << options.join(' ').toStdString()
                                           << " did not start: " << service_->error().toStdString();
    }
    return testing::AssertionSuccess();
}

QStringList E2eScenario::repliesOptions(const QStringList& replies, const QString& fileName) {
    const QString path = QDir(artifacts_).filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write((replies.join('\n') + '\n').toLatin1()) < 0) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
    }
    return {"--replies", path};
}

testing::AssertionResult E2eScenario::startVarnolite(const QProcessEnvironment& extra, const QStringList& arguments) {
    QProcessEnvironment environment = x_->environment();
    environment.insert("XDG_RUNTIME_DIR", runtimeDir_.path());
    environment.insert("PULSE_SERVER", "unix:" + runtimeDir_.filePath("no-sound-server"));
    for (const QString& name : extra.keys()) {
        environment.insert(name, extra.value(name));
    }
    if (!app_->start(environment, arguments)) {
        return testing::AssertionFailure() << "varnolite did not start: " << app_->error().toStdString();
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult E2eScenario::waitForPasswordDialog(QString& dialog) {
    const auto found = desktop_->waitForWindow(kDialogTitle, kStartUp);
    if (!found) {
        return testing::AssertionFailure()
               << "expected one window titled \"Please Enter Password - Varnolite\" within " << kStartUp.count()
               << " s; saw " << desktop_->visibleWindows(kDialogTitle).size() << " ("
               << app_->exitDescription().toStdString() << ")";
    }
    dialog = *found;
    const PasswordDialogView view = lookAtDialog(dialog, "dialog-opened");
    if (!view.hasDialogSize() || view.passwordBoxHasText()) {
        return testing::AssertionFailure()
               << "expected a 723x480 dialog with an empty password box; saw " << view.describe().toStdString();
    }
    if (!desktop_->focus(dialog)) {
        return testing::AssertionFailure()
               << "the password dialog " << dialog.toStdString() << " could not be given the focus; it stayed with "
               << desktop_->focusedWindow().toStdString();
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult E2eScenario::typePassword(const QString& dialog, const QString& password) {
    if (!desktop_->clickAt(dialog, kPasswordBox) || !desktop_->type(password)) {
        return testing::AssertionFailure() << "could not type into the password box";
    }
    PasswordDialogView view = lookAtDialog(dialog, "password-typed");
    if (!PollUntil(
            [&] {
                view = lookAtDialog(dialog, "password-typed");
                return view.passwordBoxHasText();
            },
            5s, 200ms)) {
        return testing::AssertionFailure()
               << "expected masks in the password box after typing; saw " << view.describe().toStdString();
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult E2eScenario::clickOk(const QString& dialog) {
    return desktop_->clickAt(dialog, kOkButton) ? testing::AssertionSuccess()
                                                : testing::AssertionFailure() << "could not click OK";
}

testing::AssertionResult E2eScenario::clickCancel(const QString& dialog) {
    return desktop_->clickAt(dialog, kCancelButton) ? testing::AssertionSuccess()
                                                    : testing::AssertionFailure() << "could not click Cancel";
}

testing::AssertionResult E2eScenario::waitForErrorBox(QString& box) {
    const auto found = desktop_->waitForWindow(kErrorTitle, kLogin);
    if (!found) {
        return testing::AssertionFailure()
               << "expected one window titled \"Error\" within " << kLogin.count() << " s; saw "
               << desktop_->visibleWindows(kErrorTitle).size() << " (" << app_->exitDescription().toStdString() << ")";
    }
    box = *found;
    return testing::AssertionSuccess();
}

testing::AssertionResult E2eScenario::dismissErrorBox() {
    QString box;
    if (auto shown = waitForErrorBox(box); !shown) {
        return shown;
    }
    lookAtSignalWindow({}, "error-box");
    if (!desktop_->focus(box) || !desktop_->pressKey("Return")) {
        return testing::AssertionFailure()
               << "could not press the error box's OK; the focus is with " << desktop_->focusedWindow().toStdString()
               << ", the box is " << box.toStdString();
    }
    if (!desktop_->waitForNoWindow(kErrorTitle, 10s)) {
        return testing::AssertionFailure() << "expected the error box to close after Enter on its OK; it stayed";
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult E2eScenario::waitForSignalWindow(QString& window, std::chrono::milliseconds timeout) {
    const auto found = desktop_->waitForWindow(kSignalTitle, timeout);
    if (!found) {
        return testing::AssertionFailure()
               << "expected one window titled \"Varnolite\" within " << timeout.count() / 1000 << " s; saw "
               << desktop_->visibleWindows(kAnySignalTitle).size() << " signal windows ("
               << app_->exitDescription().toStdString() << ")";
    }
    window = *found;
    return testing::AssertionSuccess();
}

testing::AssertionResult E2eScenario::endsWithoutSignalWindow(const std::string& after) {
    bool signalWindowSeen = false;
    const bool ended = PollUntil(
        [&] {
            signalWindowSeen = signalWindowSeen || !desktop_->visibleWindows(kAnySignalTitle).isEmpty();
            return !app_->isRunning();
        },
        15s);
    if (!ended || !app_->exitedNormally() || signalWindowSeen) {
        return testing::AssertionFailure()
               << "expected the program to end by itself after " << after << " without showing a signal window; "
               << app_->exitDescription().toStdString() << (signalWindowSeen ? ", and a signal window appeared" : "");
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult E2eScenario::logInAsDemo(QString& window) {
    QString dialog;
    if (auto step = waitForPasswordDialog(dialog); !step) {
        return step;
    }
    if (auto step = typePassword(dialog, "demo"); !step) {
        return step;
    }
    if (!desktop_->pressKey("Return")) {
        return testing::AssertionFailure() << "could not press Enter in the password box";
    }
    return waitForSignalWindow(window, kLogin);
}

SignalWindowView E2eScenario::lookAtSignalWindow(const QString& window, const QString& label) {
    return SignalWindowView(grabClient(window, label));
}

PasswordDialogView E2eScenario::lookAtDialog(const QString& window, const QString& label) {
    return PasswordDialogView(grabClient(window, label));
}

testing::AssertionResult E2eScenario::waitForMarks(const QString& window, Mark m1, Mark m2, Mark m3, Mark m4,
                                                   const QString& label, std::chrono::milliseconds timeout) {
    SignalWindowView view = lookAtSignalWindow(window, label);
    const bool shown = PollUntil(
        [&] {
            view = lookAtSignalWindow(window, label);
            return view.mark(1) == m1 && view.mark(2) == m2 && view.mark(3) == m3 && view.mark(4) == m4;
        },
        timeout, 200ms);
    if (!shown) {
        return testing::AssertionFailure()
               << "expected marks " << SignalWindowView::name(m1).toStdString() << ", "
               << SignalWindowView::name(m2).toStdString() << ", " << SignalWindowView::name(m3).toStdString() << ", "
               << SignalWindowView::name(m4).toStdString() << " (" << label.toStdString() << "); saw "
               << view.describe().toStdString();
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult E2eScenario::hasTitle(const QString& window, const QString& title) {
    const QString netWmName = desktop_->netWmName(window);
    const QString wmName = desktop_->wmName(window);
    if (netWmName != title || wmName != title) {
        return testing::AssertionFailure()
               << "expected the title \"" << title.toStdString() << "\" in _NET_WM_NAME and WM_NAME; saw \""
               << netWmName.toStdString() << "\" and \"" << wmName.toStdString() << "\"";
    }
    return testing::AssertionSuccess();
}

QString E2eScenario::serviceLog() {
    return service_ ? service_->logText() : QString();
}

QImage E2eScenario::grabClient(const QString& window, const QString& label) {
    // Repeated looks under one label (while waiting for a change) keep only the latest picture.
    QString& path = shotPaths_[label];
    if (path.isEmpty()) {
        path = QDir(artifacts_).filePath(QString("%1-%2.png").arg(shotPaths_.size(), 2, 10, QChar('0')).arg(label));
    }
    const QImage screen = desktop_ ? desktop_->grabScreen(path) : QImage();
    if (window.isEmpty()) {
        return screen;
    }
    const QRect area = desktop_->clientArea(window);
    return area.isEmpty() ? QImage() : screen.copy(area);
}
