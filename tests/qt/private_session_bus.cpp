// A session bus of the test's own.
#include "tests/qt/private_session_bus.h"

#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;

TPrivateSessionBus::TPrivateSessionBus() {
    if (!folder_.isValid()) {
        error_ = QStringLiteral("no temporary folder for the bus");
        return;
    }
    const QString listen = QStringLiteral("unix:path=") + folder_.filePath(QStringLiteral("bus"));
    try {
        daemon_ = std::make_unique<TChildProcess>(std::vector<std::string>{
            "dbus-daemon", "--session", "--nofork", "--address=" + listen.toStdString(), "--print-address=1"});
    } catch (const std::runtime_error& failure) {
        error_ = QString::fromStdString(failure.what());
        return;
    }
    // The daemon prints its address, a line of its own among any warnings, once it listens.
    // It writes the line at once, so the line is whole once its guid, the last part, has come.
    if (daemon_->WaitForOutput(",guid=", 10s)) {
        for (const QString& line : QString::fromStdString(daemon_->Output()).split(u'\n')) {
            if (line.contains(QStringLiteral(",guid="))) {
                address_ = line.trimmed();
            }
        }
    }
    if (address_.isEmpty()) {
        error_ = QStringLiteral("dbus-daemon printed no address: ") + QString::fromStdString(daemon_->Output());
    }
}

TPrivateSessionBus::~TPrivateSessionBus() {
    for (const QString& name : connections_) {
        QDBusConnection::disconnectFromBus(name);
    }
}

QDBusConnection TPrivateSessionBus::Connect(const QString& name) {
    // Qt keeps connections by name for the whole process: each bus gets names of its own.
    static int buses = 0;
    if (prefix_.isEmpty()) {
        prefix_ = QStringLiteral("private-bus-%1-").arg(++buses);
    }
    connections_ << prefix_ + name;
    return QDBusConnection::connectToBus(address_, connections_.back());
}
