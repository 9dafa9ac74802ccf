// A private PulseAudio server whose only output is a null sink, so that what a program plays can be recorded.
#pragma once

#include "tests/e2e/owned_process.h"

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// pulseaudio with no system or user configuration, a null sink as its one (default) output, and a socket of its
// own. Ends with the object.
class TPulseServer {
public:
    // Keeps the server's log in `workDir`.
    explicit TPulseServer(QString workDir);
    TPulseServer(const TPulseServer&) = delete;
    TPulseServer& operator=(const TPulseServer&) = delete;

    // Starts the server and waits until clients can reach it; false with `error()` otherwise.
    bool Start();

    // `environment` with this server as every client's server.
    QProcessEnvironment ClientEnvironment(QProcessEnvironment environment) const;

    // Stops the server's process where it stands, as a hung server would be, or lets it go on again.
    void Freeze(bool frozen);

    // Kills the server at once, as a crash would.
    void Kill();

    // The name of the null sink's monitor source, which carries everything played.
    static QString MonitorSource();

    QString Error() const;

private:
    QString workDir_;
    // Socket paths are short-lived and limited to about 100 bytes, so they live in the system's temporary folder.
    QTemporaryDir runtimeDir_;
    QString error_;
    TOwnedProcess server_{"pulseaudio"};
};
