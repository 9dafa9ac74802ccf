// A private PulseAudio server whose only output is a null sink, so that what a program plays can be recorded.
#include "tests/e2e/pulse_server.h"

#include "tests/e2e/polling.h"
#include "tests/e2e/tool_run.h"

#include <QDir>
#include <csignal>

namespace {

// Runs a pulseaudio process on a socket in a temporary folder and gives clients the environment
// that leads to it. Start launches the server and polls it until the sink answers by name; server
// arguments and ClientEnvironment build the same socket path from the folder, so both must change
// together.
const QString kSink = QStringLiteral("e2e_sink");

} // namespace

TPulseServer::TPulseServer(QString workDir)
    : workDir_(std::move(workDir)), runtimeDir_(QDir(QDir::tempPath()).filePath("varnolite-pulse-XXXXXX")) {}

bool TPulseServer::Start() {
    if (!runtimeDir_.isValid()) {
        error_ = "cannot make a folder for the sound server: " + runtimeDir_.errorString();
        return false;
    }
    // The server's state, cookie and runtime files go to its own folder, never to the user's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", runtimeDir_.path());
    environment.insert("XDG_RUNTIME_DIR", runtimeDir_.path());
    environment.insert("XDG_CONFIG_HOME", runtimeDir_.filePath("config"));
    environment.insert("PULSE_RUNTIME_PATH", runtimeDir_.filePath("runtime"));
    environment.insert("PULSE_STATE_PATH", runtimeDir_.filePath("state"));
    environment.remove("DISPLAY");
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    const QStringList arguments = {
        "--daemonize=no",
        "--exit-idle-time=-1",
        "--use-pid-file=no",
        "--disallow-exit",
        "--log-target=stderr",
        "-n", // no default configuration script: only the two modules below
        "-L",
        "module-native-protocol-unix auth-anonymous=1 socket=" + runtimeDir_.filePath("native"),
        "-L",
        "module-null-sink sink_name=" + kSink + " rate=44100 channels=2",
    };
    if (!server_.Start("pulseaudio", arguments, environment, QDir(workDir_).filePath("pulseaudio.out"),
                       QDir(workDir_).filePath("pulseaudio.log"))) {
        error_ = server_.Error();
        return false;
    }
    const QProcessEnvironment client = ClientEnvironment(QProcessEnvironment::systemEnvironment());
    // An early exit of the server also ends the wait, so a failed start need not use up the 20
    // seconds; that is why IsRunning is asked again below.
    const bool ready = PollUntil(
        [&] { return !server_.IsRunning() || RunTool("pactl", {"info"}, client).Output.contains(kSink); }, 20s, 200ms);
    if (!ready || !server_.IsRunning()) {
        error_ =
            "the sound server did not come up (" + server_.ExitDescription() + "); see " + workDir_ + "/pulseaudio.log";
        return false;
    }
    return true;
}

QProcessEnvironment TPulseServer::ClientEnvironment(QProcessEnvironment environment) const {
    environment.insert("PULSE_SERVER", "unix:" + runtimeDir_.filePath("native"));
    environment.insert("PULSE_SINK", kSink);
    return environment;
}

// A stopped process keeps its socket open, so clients meet a server that does not answer rather
// than one that is gone. The running check matters: QProcess reports id 0 without a process, and
// kill with 0 signals the suite's own process group. While frozen, SIGTERM stays pending, so Stop
// has to fall back on Kill.
void TPulseServer::Freeze(bool frozen) {
    if (server_.IsRunning()) {
        ::kill(static_cast<pid_t>(server_.ProcessId()), frozen ? SIGSTOP : SIGCONT);
    }
}

void TPulseServer::Kill() {
    server_.Kill();
}

// PulseAudio names a sink's monitor after the sink, here e2e_sink.monitor; recording from it
// captures what is played.
QString TPulseServer::MonitorSource() {
    return kSink + ".monitor";
}

QString TPulseServer::Error() const {
    return error_;
}
