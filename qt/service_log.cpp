// The log of the service client: fetch reports written as warnings of the "varnolite.service" category.
#include "qt/service_log.h"

#include "service/fetch_report.h"

#include <QString>

Q_LOGGING_CATEGORY(ServiceLogCategory, "varnolite.service", QtWarningMsg)

void InstallServiceLog() {
    SetFetchReporter([](const TFetchReport& report) {
        qCWarning(ServiceLogCategory).noquote() << QString::fromStdString(ServiceQueryLogLine(report));
    });
}
