// The real varnolite program in its own process on the suite's X display.
#include "tests/e2e/varnolite_app.h"

#include "tests/e2e/program_under_test.h"

#include <QDir>
#include <QFile>

// Launches the program through one owned process with its output going to files in `workDir_`,
// then answers questions about its state from that process. ErrorOutput instead reads the file
// back, so it needs no exit first.
TVarnoliteApp::TVarnoliteApp(QString workDir) : workDir_(std::move(workDir)) {}

bool TVarnoliteApp::Start(const QProcessEnvironment& environment, const QStringList& arguments) {
    const TProgramUnderTest& program = TProgramUnderTest::Current();
    // Added variables go into a copy, leaving the caller's environment unchanged.
    QProcessEnvironment programEnvironment = environment;
    program.AddEnvironment(programEnvironment);
    const bool started =
        process_.Start(program.Program(), program.Arguments() + arguments, programEnvironment,
                       QDir(workDir_).filePath("varnolite.out"), QDir(workDir_).filePath("varnolite.err"));
    // A failed start is noted too, as process id 0.
    TProgramUnderTest::NoteStarted(started ? process_.ProcessId() : 0);
    return started;
}

bool TVarnoliteApp::IsRunning() {
    return process_.IsRunning();
}

bool TVarnoliteApp::WaitForExit(std::chrono::milliseconds timeout) {
    return process_.WaitForExit(timeout);
}

QString TVarnoliteApp::ExitDescription() {
    return process_.ExitDescription();
}

bool TVarnoliteApp::ExitedNormally() {
    return process_.ExitedNormally();
}

QString TVarnoliteApp::ErrorOutput() const {
    // Opened afresh on each call; a file that cannot be opened gives an empty string.
    QFile file(QDir(workDir_).filePath("varnolite.err"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

QString TVarnoliteApp::Error() const {
    return process_.Error();
}
