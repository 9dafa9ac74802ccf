// A private X server with a window manager, so that windows get title bars and focus as on a desktop.
#include "tests/e2e/x_server.h"

#include "tests/e2e/polling.h"
#include "tests/e2e/tool_run.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// Windows are placed without asking the user (twm would otherwise wait for a click), focus follows the pointer,
// boxes that belong to another window get a title bar too, as on a desktop, and only the fonts that every X server
// has built in are used. Alt+F4 asks the focused window to close, as desktop window managers bind it: the same
// request a click on a close box sends.
const char* const kWindowManagerSettings = R"(RandomPlacement
UsePPosition "on"
NoGrabServer
DecorateTransients
TitleFont "fixed"
ResizeFont "fixed"
MenuFont "fixed"
IconFont "fixed"
IconManagerFont "fixed"
"F4" = m : window : f.delete
)";

} // namespace

TXServer::TXServer(QString workDir, QString screen) : workDir_(std::move(workDir)), screen_(std::move(screen)) {}

bool TXServer::Start() {
    return StartServer() && StartWindowManager();
}

QString TXServer::Display() const {
    return display_;
}

QProcessEnvironment TXServer::Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    environment.remove("XAUTHORITY");
    environment.remove("WAYLAND_DISPLAY");
    return environment;
}

QString TXServer::Error() const {
    return error_;
}

bool TXServer::StartServer() {
    // Xvfb picks the first free display number itself and writes it to the given descriptor, its standard output.
    const QString numberFile = QDir(workDir_).filePath("xvfb.display");
    if (!server_.Start("Xvfb", {"-displayfd", "1", "-screen", "0", screen_, "-nolisten", "tcp", "-noreset"},
                       QProcessEnvironment::systemEnvironment(), numberFile, QDir(workDir_).filePath("xvfb.log"))) {
        error_ = server_.Error();
        return false;
    }
    const bool announced = PollUntil(
        [&] {
            QFile file(numberFile);
            if (!file.open(QIODevice::ReadOnly)) {
                return false;
            }
            const QByteArray text = file.readAll();
            if (!text.endsWith('\n')) {
                return false;
            }
            display_ = ":" + QString::fromLatin1(text.trimmed());
            return true;
        },
        20s);
    if (!announced) {
        error_ = "Xvfb announced no display number within 20 s (" + server_.ExitDescription() + "); see " + workDir_;
    }
    return announced;
}

bool TXServer::StartWindowManager() {
    const QString settingsPath = QDir(workDir_).filePath("twmrc");
    QFile settings(settingsPath);
    if (!settings.open(QIODevice::WriteOnly) || settings.write(kWindowManagerSettings) < 0) {
        error_ = "cannot write " + settingsPath;
        return false;
    }
    settings.close();
    QProcessEnvironment environment = this->Environment();
    environment.insert("LC_ALL", "C"); // the built-in fonts cover only the C locale's characters
    if (!windowManager_.Start("twm", {"-f", settingsPath}, environment, QDir(workDir_).filePath("twm.out"),
                              QDir(workDir_).filePath("twm.log"))) {
        error_ = windowManager_.Error();
        return false;
    }
    // twm is ready once it has made its own windows on the root window.
    const bool ready = PollUntil(
        [&] {
            if (!windowManager_.IsRunning()) {
                return false;
            }
            const QString tree = RunTool("xwininfo", {"-root", "-children"}, this->Environment()).Output;
            const auto count = QRegularExpression(R"((\d+) child)").match(tree);
            return count.hasMatch() && count.captured(1).toInt() > 0;
        },
        20s, 200ms);
    if (!ready) {
        error_ = "twm did not start within 20 s (" + windowManager_.ExitDescription() + "); see " + workDir_;
    }
    return ready;
}
