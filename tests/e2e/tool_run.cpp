// Running a short command-line tool to its end and collecting what it printed.
#include "tests/e2e/tool_run.h"

#include <QProcess>

ToolResult RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                   std::chrono::milliseconds timeout) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ToolResult result;
    if (!process.waitForStarted(static_cast<int>(timeout.count()))) {
        result.errors = program + ": " + process.errorString();
        return result;
    }
    result.finished = process.waitForFinished(static_cast<int>(timeout.count()));
    if (!result.finished) {
        process.kill();
        process.waitForFinished(3000);
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}
