// The log of the service client: fetch reports written as warnings of the "varnolite.service" category and to the
// log file.
#include "qt/service_log.h"

#include "service/fetch_report.h"
#include "service/log_file.h"

#include <QString>
#include <cstdlib>
#include <memory>

Q_LOGGING_CATEGORY(ServiceLogCategory, kServiceLogCategory, QtWarningMsg)

namespace {

// The folder an environment variable names, if it holds an absolute path; the base directory rules ignore others.
std::filesystem::path AbsoluteFolderOf(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr) {
        return {};
    }
    const std::filesystem::path folder(value);
    return folder.is_absolute() ? folder : std::filesystem::path();
}

} // namespace

std::filesystem::path ServiceLogFilePath() {
    std::filesystem::path state = AbsoluteFolderOf("XDG_STATE_HOME");
    if (state.empty()) {
        const std::filesystem::path home = AbsoluteFolderOf("HOME");
        if (home.empty()) {
            return {};
        }
        state = home / ".local" / "state";
    }
    return state / "varnolite" / kLogFileName;
}

void InstallServiceLog() {
    const std::filesystem::path path = ServiceLogFilePath();
    const std::shared_ptr<TLogFile> file =
        path.empty() ? nullptr : std::make_shared<TLogFile>(path.native(), kLogFileBytes);
    SetFetchReporter([file](const TFetchReport& report) {
        const std::string line = ServiceQueryLogLine(report);
        qCWarning(ServiceLogCategory).noquote() << QString::fromStdString(line);
        if (file) {
            file->Append(std::string(ServiceLogCategory().categoryName()) + ": " + line);
        }
    });
}
