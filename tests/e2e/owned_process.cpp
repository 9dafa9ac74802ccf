// A child process that the suite starts and that ends with its owner, whatever path the test takes.
#include "tests/e2e/owned_process.h"

#include "tests/e2e/polling.h"

#include <csignal>
#include <sys/prctl.h>

OwnedProcess::OwnedProcess(QString name) : name_(std::move(name)) {}

OwnedProcess::~OwnedProcess() {
    stop();
}

bool OwnedProcess::start(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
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

bool OwnedProcess::isRunning() {
    // A zero wait lets QProcess notice an exit that no event loop has reported yet.
    process_.waitForFinished(0);
    return process_.state() != QProcess::NotRunning;
}

bool OwnedProcess::waitForExit(std::chrono::milliseconds timeout) {
    return PollUntil([this] { return !isRunning(); }, timeout, 50ms);
}

void OwnedProcess::stop() {
    if (!isRunning()) {
        return;
    }
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        kill();
    }
}

void OwnedProcess::kill() {
    if (!isRunning()) {
        return;
    }
    process_.kill();
    process_.waitForFinished(3000);
}

QString OwnedProcess::exitDescription() {
    if (isRunning()) {
        return name_ + " still runs";
    }
    if (process_.exitStatus() == QProcess::CrashExit) {
        // On a crash QProcess reports the number of the signal that ended the process as its exit code.
        return name_ + " crashed or was killed (signal " + QString::number(process_.exitCode()) + ")";
    }
    return name_ + " ended with exit code " + QString::number(process_.exitCode());
}

bool OwnedProcess::exitedNormally() {
    return !isRunning() && process_.exitStatus() == QProcess::NormalExit;
}

QString OwnedProcess::error() const {
    return name_ + ": " + process_.errorString();
}
