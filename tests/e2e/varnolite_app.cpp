// The real varnolite program in its own process on the suite's X display.
#include "tests/e2e/varnolite_app.h"

#include "tests/e2e/program_under_test.h"

#include <QDir>
#include <QFile>

VarnoliteApp::VarnoliteApp(QString workDir) : workDir_(std::move(workDir)) {}

bool VarnoliteApp::start(const QProcessEnvironment& environment, const QStringList& arguments) {
    const TProgramUnderTest& program = TProgramUnderTest::Current();
    QProcessEnvironment programEnvironment = environment;
    program.AddEnvironment(programEnvironment);
    return process_.start(program.Program(), program.Arguments() + arguments, programEnvironment,
                          QDir(workDir_).filePath("varnolite.out"), QDir(workDir_).filePath("varnolite.err"));
}

bool VarnoliteApp::isRunning() {
    return process_.isRunning();
}

bool VarnoliteApp::waitForExit(std::chrono::milliseconds timeout) {
    return process_.waitForExit(timeout);
}

QString VarnoliteApp::exitDescription() {
    return process_.exitDescription();
}

bool VarnoliteApp::exitedNormally() {
    return process_.exitedNormally();
}

QString VarnoliteApp::errorOutput() const {
    QFile file(QDir(workDir_).filePath("varnolite.err"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

QString VarnoliteApp::error() const {
    return process_.error();
}
