// A private X server with a window manager, so that windows get title bars and focus as on a desktop.
#pragma once

#include "tests/e2e/owned_process.h"

#include <QProcessEnvironment>
#include <QString>

// The screen of the suite's displays (width x height x depth): room for both windows, title bars included, wherever
// the window manager places them.
inline const QString kLargeScreen = QStringLiteral("1600x1200x24");

// Xvfb on the first free display number, with twm managing its windows. Both end with the object.
class TXServer {
public:
    // Keeps the server's own output and the window manager's settings in `workDir`; `screen` as Xvfb reads it.
    explicit TXServer(QString workDir, QString screen = kLargeScreen);
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;

    // Starts the server and the window manager and waits until both are ready; false with `error()` otherwise.
    bool Start();

    // The display name, e.g. ":3".
    QString Display() const;

    // The caller's environment with this display set, for every X client the suite starts.
    QProcessEnvironment Environment() const;

    QString Error() const;

private:
    bool StartServer();
    bool StartWindowManager();

    QString workDir_;
    QString screen_;
    QString display_;
    QString error_;
    TOwnedProcess server_{"Xvfb"};
    TOwnedProcess windowManager_{"twm"};
};
