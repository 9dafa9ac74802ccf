// A private X server with a window manager, so that windows get title bars and focus as on a desktop.
#pragma once

#include "tests/e2e/owned_process.h"

#include <QProcessEnvironment>
#include <QString>

// Xvfb on the first free display number, with twm managing its windows. Both end with the object.
class XServer {
public:
    // Keeps the server's own output and the window manager's settings in `workDir`.
    explicit XServer(QString workDir);
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Starts the server and the window manager and waits until both are ready; false with `error()` otherwise.
    bool start();

    // The display name, e.g. ":3".
    QString display() const;

    // The caller's environment with this display set, for every X client the suite starts.
    QProcessEnvironment environment() const;

    QString error() const;

private:
    bool startServer();
    bool startWindowManager();

    QString workDir_;
    QString display_;
    QString error_;
    OwnedProcess server_{"Xvfb"};
    OwnedProcess windowManager_{"twm"};
};
