// Records the addresses the program asks the desktop to open.
#include "tests/qt/recording_url_handler.h"

#include <QDesktopServices>

TRecordingUrlHandler::TRecordingUrlHandler(QString scheme) : scheme_(std::move(scheme)) {
    QDesktopServices::setUrlHandler(scheme_, this, "Open");
}

TRecordingUrlHandler::~TRecordingUrlHandler() {
    QDesktopServices::unsetUrlHandler(scheme_);
}

void TRecordingUrlHandler::Open(const QUrl& url) {
    Opened << url;
}
