// The real varnolite program in its own process on the suite's X display.
#pragma once

#include "tests/e2e/owned_process.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <chrono>

// Starts the program under test (the Linux one, or the Windows one under Wine) as a user would, with its output kept
// for failure reports.
class TVarnoliteApp {
public:
    // Keeps the program's output in `workDir`.
    explicit TVarnoliteApp(QString workDir);

    // Starts the program with `environment` (the display, the sound server) and the command-line `arguments`;
    // false with `error()` otherwise.
    bool Start(const QProcessEnvironment& environment, const QStringList& arguments = {});

    bool IsRunning();

    // Waits until the program ends by itself.
    bool WaitForExit(std::chrono::milliseconds timeout);

    // How it ended, or that it still runs.
    QString ExitDescription();

    // Whether it ended without crashing.
    bool ExitedNormally();

    // What the program wrote to its standard error, for failure messages.
    QString ErrorOutput() const;

    QString Error() const;

private:
    QString workDir_;
    TOwnedProcess process_{"varnolite"};
};
