// Stands in for the desktop's programs: records every address the program asks the desktop to open.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

// Handles one scheme of QDesktopServices::openUrl while it lives.
class TRecordingUrlHandler : public QObject {
    Q_OBJECT

public:
    explicit TRecordingUrlHandler(QString scheme);
    ~TRecordingUrlHandler() override;

    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& url);

private:
    QString scheme_;
};
