// The program's log: fetch reports and the lines of the parts without a window (service/log_sink.h), written as
// warnings of their category and to the log file.
#include "qt/service_log.h"

#include "service/fetch_report.h"
#include "service/log_file.h"
#include "service/log_sink.h"
#include "service/user_folders.h"

#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <string>

Q_LOGGING_CATEGORY(ServiceLogCategory, kServiceLogCategory, QtWarningMsg)

namespace {

// The Qt category of a category name, made at its first line. A category keeps a pointer to its name, so the names
// live in the map's keys, which never move.
const QLoggingCategory& LogCategoryNamed(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<QLoggingCategory>, std::less<>> categories;
    const std::lock_guard lock(mutex);
    auto found = categories.find(name);
    if (found == categories.end()) {
        found = categories.emplace(std::string(name), nullptr).first;
        found->second = std::make_unique<QLoggingCategory>(found->first.c_str(), QtWarningMsg);
    }
    return *found->second;
}

} // namespace

std::filesystem::path ServiceLogFilePath() {
    return ProgramFile(TUserFolder::State, kLogFileName);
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
    SetLogSink([file](std::string_view category, std::string_view utf8Line) {
        qCWarning(LogCategoryNamed(category)).noquote()
            << QString::fromUtf8(utf8Line.data(), static_cast<qsizetype>(utf8Line.size()));
        if (file) {
            file->Append(std::string(category) + ": " + std::string(utf8Line));
        }
    });
}
