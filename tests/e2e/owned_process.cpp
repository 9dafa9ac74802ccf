// A child process that the suite starts and that ends with its owner, whatever path the test takes.
#include "tests/e2e/owned_process.h"

#include "tests/e2e/polling.h"

#include <csignal>
#include <sys/prctl.h>

TOwnedProcess::TOwnedProcess(QString name) : name_(std::move(name)) {}

TOwnedProcess::~TOwnedProcess() {
    Stop();
}

bool TOwnedProcess::Start(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                          const QString& outputPath, const QString& errorPath) {
    process_.setProcessEnvironment(environment);
    process_.setStandardOutputFile(outputPath);
    process_.setStandardErrorFile(errorPath);
    // Should the suite itself die (a crash, CTest's time-out), the X server and the service on the fixed port go
    // with it instead of spoiling the next run.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process_.start(program, arguments);
    return process_.waitForStarted(10000);
}

bool TOwnedProcess::IsRunning() {
    // A zero wait lets QProcess notice an exit that no event loop has reported yet.
    process_.waitForFinished(0);
    return process_.state() != QProcess::NotRunning;
}

bool TOwnedProcess::WaitForExit(std::chrono::milliseconds timeout) {
    return PollUntil([this] { return !IsRunning(); }, timeout, 50ms);
}

void TOwnedProcess::Stop() {
    if (!IsRunning()) {
        return;
    }
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        Kill();
    }
}

void TOwnedProcess::Kill() {
    if (!IsRunning()) {
        return;
    }
    process_.kill();
    process_.waitForFinished(3000);
}

QString TOwnedProcess::ExitDescription() {
    if (IsRunning()) {
        return name_ + " still runs";
    }
    if (process_.exitStatus() == QProcess::CrashExit) {
        // On a crash QProcess reports the number of the signal that ended the process as its exit code.
        return name_ + " crashed or was killed (signal " + QString::number(process_.exitCode()) + ")";
    }
    return name_ + " ended with exit code " + QString::number(process_.exitCode());
}

bool TOwnedProcess::ExitedNormally() {
    return !IsRunning() && process_.exitStatus() == QProcess::NormalExit;
}

QString TOwnedProcess::Error() const {
    return name_ + ": " + process_.errorString();
}
