// Running a short command-line tool to its end and collecting what it printed.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <chrono>

// What one run of a tool gave.
struct TToolResult {
    bool Finished = false; // it ended by itself within its time
    int ExitCode = -1;
    QString Output;
    QString Errors;

    bool Succeeded() const { return Finished && ExitCode == 0; }
};

// Runs `program` with `arguments` in `environment` and waits for its end (killing it after `timeout`).
TToolResult RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                    std::chrono::milliseconds timeout = std::chrono::milliseconds(15000));
