// A desktop's notification service for the tests.
#include "tests/qt/notification_service.h"

#include <QDBusArgument>
#include <QDBusMessage>

namespace {

// Plays the desktop's notification service on D-Bus and keeps what it is sent. Once the
// constructor has registered the object and its name, incoming calls reach handleMessage as events
// flow. It unpacks a Notify call through NoticeOf, gives it an id, stores it in Notices and
// replies with that id.
const QString kName = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// The positions follow the signature checked in handleMessage, susssasa{sv}i: 0 is the first s, 1
// the u, and 7 the final i.
TReceivedNotice NoticeOf(const QList<QVariant>& arguments) {
    TReceivedNotice notice;
    notice.AppName = arguments.value(0).toString();
    notice.ReplacesId = arguments.value(1).toUInt();
    notice.AppIcon = arguments.value(2).toString();
    notice.Summary = arguments.value(3).toString();
    notice.Body = arguments.value(4).toString();
    notice.Actions = arguments.value(5).toStringList();
    // The hints arrive as a D-Bus map, which is read into a QVariantMap.
    qvariant_cast<QDBusArgument>(arguments.value(6)) >> notice.Hints;
    notice.ExpireTimeout = arguments.value(7).toInt();
    return notice;
}

} // namespace

TNotificationService::TNotificationService(QDBusConnection bus) : bus_(std::move(bus)) {
    // The object comes first, so whoever sees the name finds it ready; if that fails, the name is
    // not claimed.
    registered_ = bus_.registerVirtualObject(kPath, this) && bus_.registerService(kName);
}

TNotificationService::~TNotificationService() {
    bus_.unregisterService(kName);
    bus_.unregisterObject(kPath);
}

QString TNotificationService::introspect(const QString& /*path*/) const {
    return {};
}

bool TNotificationService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    // Returning false leaves the call unhandled, and the caller gets a D-Bus error.
    if (message.member() != QStringLiteral("Notify") || message.signature() != QStringLiteral("susssasa{sv}i")) {
        return false;
    }
    TReceivedNotice notice = NoticeOf(message.arguments());
    // Ids start at 1, since 0 means nothing is replaced. After a new notice gets 1, one replacing
    // it keeps 1 and the next new one gets 2.
    notice.Id = notice.ReplacesId != 0 ? notice.ReplacesId : ++lastId_;
    Notices.push_back(notice);
    connection.send(message.createReply(QVariant::fromValue(notice.Id)));
    return true;
}
