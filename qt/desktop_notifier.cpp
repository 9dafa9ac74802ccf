// The desktop's notices through the notification service on the session bus.
#include "qt/desktop_notifier.h"

#include "varnolite_identity.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The service's own time-out for how long a notice stays.
constexpr int kDefaultExpiry = -1;
// How long an unanswered call is kept before it is given up; nothing waits for it meanwhile.
constexpr int kCallTimeoutMs = 5000;

} // namespace

TDesktopNotifier::TDesktopNotifier(std::function<QDBusConnection()> bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {}

void TDesktopNotifier::Show(const QString& title, const QString& body) {
    const QDBusConnection connection = bus_();
    if (!connection.isConnected()) {
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The desktop entry lets the desktop group the notices under the program and take its icon from there.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral(VARNOLITE_APP_ID)}};
    call << QStringLiteral(VARNOLITE_DISPLAY_NAME) << shownId_ << QStringLiteral(VARNOLITE_APP_ID) << title << body
         << QStringList() << hints << kDefaultExpiry;
    const quint32 callNumber = ++callsMade_;
    auto* watcher = new QDBusPendingCallWatcher(connection.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, callNumber](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<quint32> reply = *done;
        if (!reply.isError()) {
            Remember(callNumber, reply.value());
        }
        done->deleteLater();
    });
}

void TDesktopNotifier::Remember(quint32 callNumber, quint32 noticeId) {
    if (callNumber > callsAnswered_) {
        callsAnswered_ = callNumber;
        shownId_ = noticeId;
    }
}
