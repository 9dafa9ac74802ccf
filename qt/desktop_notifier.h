// The desktop's notices, shown through the notification service on the session bus.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>

// Shows one notice at a time on the desktop: each new one replaces the one shown before, so that a user who comes
// back finds only the latest. The call is asynchronous: without a session bus or a notification service nothing is
// shown and nothing waits.
class TDesktopNotifier : public QObject {
    Q_OBJECT

public:
    // `bus` gives the connection the notices go out on, asked for at the first notice (by default the session bus).
    explicit TDesktopNotifier(std::function<QDBusConnection()> bus = &QDBusConnection::sessionBus,
                              QObject* parent = nullptr);

    // Shows a notice with the program's name and icon, replacing the previous one.
    void Show(const QString& title, const QString& body);

    // The id of the notice the next one replaces; 0 while none has been answered.
    quint32 ShownId() const { return shownId_; }

private:
    void Remember(quint32 callNumber, quint32 noticeId);

    std::function<QDBusConnection()> bus_;
    // The id the service gave the latest notice answered; 0 before any, which asks for a new one.
    quint32 shownId_ = 0;
    // Numbers the calls, so that the answer of an older call never overrides that of a newer one.
    quint32 callsMade_ = 0;
    quint32 callsAnswered_ = 0;
};
