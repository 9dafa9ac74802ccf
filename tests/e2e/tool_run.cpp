// Running a short command-line tool to its end and collecting what it printed.
#include "tests/e2e/tool_run.h"

#include <QProcess>

// Blocks the caller while one child process starts, runs and ends, and returns failures in the
// result instead of throwing; starting and finishing each get the full `timeout`, so a call may
// take nearly twice that, plus three seconds after a kill.
TToolResult RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                    std::chrono::milliseconds timeout) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    TToolResult result;
    if (!process.waitForStarted(static_cast<int>(timeout.count()))) {
        result.Errors = program + ": " + process.errorString();
        return result;
    }
    result.Finished = process.waitForFinished(static_cast<int>(timeout.count()));
    if (!result.Finished) {
        process.kill();
        process.waitForFinished(3000);
    }
    // A tool that crashed or was killed gets -1, as its exitCode() means nothing.
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Output = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.Errors = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}
