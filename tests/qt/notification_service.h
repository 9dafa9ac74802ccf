// A desktop's notification service, reduced to what the tests read: the notices asked for.
#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

// One Notify call as the service received it.
struct TReceivedNotice {
    QString AppName;
    quint32 ReplacesId = 0;
    QString AppIcon;
    QString Summary;
    QString Body;
    QStringList Actions;
    QVariantMap Hints;
    qint32 ExpireTimeout = 0;
    // The id the service answered with: the replaced one, or a new one.
    quint32 Id = 0;
};

// Takes the notification service's name on `bus` and answers every Notify as a desktop would: a notice that replaces
// another keeps its id, a new one gets the next.
class TNotificationService : public QDBusVirtualObject {
public:
    explicit TNotificationService(QDBusConnection bus);
    ~TNotificationService() override;

    // Whether it owns the service's name on the bus.
    bool Registered() const { return registered_; }

    std::vector<TReceivedNotice> Notices;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QDBusConnection bus_;
    bool registered_ = false;
    quint32 lastId_ = 0;
};
