// A session bus of the test's own, so that what the windows send on the bus is read without a desktop.
#pragma once

#include "tests/util/child_process.h"

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A dbus-daemon listening in a temporary folder, ended with this object.
class TPrivateSessionBus {
public:
    TPrivateSessionBus();
    ~TPrivateSessionBus();
    TPrivateSessionBus(const TPrivateSessionBus&) = delete;
    TPrivateSessionBus& operator=(const TPrivateSessionBus&) = delete;

    // Whether the daemon listens; the reason when not is in Error().
    bool Started() const { return !address_.isEmpty(); }
    QString Error() const { return error_; }

    // The address programs reach the bus at (DBUS_SESSION_BUS_ADDRESS).
    QString Address() const { return address_; }

    // A connection of its own to the bus, under a name made from `name`; the same name gives the same connection.
    QDBusConnection Connect(const QString& name);

private:
    QTemporaryDir folder_;
    std::unique_ptr<TChildProcess> daemon_;
    QString address_;
    QString error_;
    QString prefix_;
    QStringList connections_;
};
