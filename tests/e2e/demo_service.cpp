// The real demo service in its own process, and the requests it has logged, as the suite saw them arrive.
#include "tests/e2e/demo_service.h"

#include "tests/e2e/polling.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace {

const QString kListening = QStringLiteral("listening on");

// "2024-05-01 12:00:00 GET /signal?v=17&p=(hidden)&rand=... -> scripted reply 1"
const QRegularExpression kRequestLine(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \S+ \S+ -> (.*)$)");

// A file that cannot be opened reads as empty, so a log not yet created simply means "not
// listening yet".
QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

} // namespace

TDemoService::TDemoService(QString workDir) : workDir_(std::move(workDir)) {}

bool TDemoService::Start(const QStringList& options) {
    bool portBusy = false;
    // Another run of the suite (or a demo left running) may hold the port for up to one scenario's length.
    const bool started = PollUntil([&] { return StartOnce(options, portBusy) || !portBusy; }, 90s, 2s);
    // Polling also ends when an attempt fails for a reason other than a busy port, so only a
    // running process counts as success.
    return started && process_ && process_->IsRunning();
}

void TDemoService::Kill() {
    if (process_) {
        ReadNewLines();
        process_->Kill();
    }
}

const std::vector<TServiceRequest>& TDemoService::Requests() {
    // Each call appends what the log gained since the last read, so references to single elements
    // may not outlive the next call.
    ReadNewLines();
    return requests_;
}

// The count covers all requests since this object was made, those of earlier starts included.
bool TDemoService::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) {
    return PollUntil([&] { return Requests().size() >= count; }, timeout, 50ms);
}

QString TDemoService::LogText() {
    ReadNewLines();
    QString text;
    for (const TServiceRequest& request : requests_) {
        text += "    " + request.Line + "\n";
    }
    return text.isEmpty() ? QStringLiteral("    (no request logged)\n") : text;
}

QString TDemoService::Error() const {
    return error_;
}

bool TDemoService::StartOnce(const QStringList& options, bool& portBusy) {
    // Collects the last lines of the previous attempt's log before the path moves on; on the first
    // start the path is empty and nothing is read.
    ReadNewLines();
    ++starts_;
    // A log per attempt, such as demo-service-2.log for the second, keeps an earlier "listening
    // on" from passing for this one's.
    const QString base = QDir(workDir_).filePath("demo-service-" + QString::number(starts_));
    logPath_ = base + ".log";
    logRead_ = 0;
    partialLine_.clear();
    process_ = std::make_unique<TOwnedProcess>("varnolite-demo-service");
    if (!process_->Start(DEMO_SERVICE_BINARY, options, QProcessEnvironment::systemEnvironment(), logPath_,
                         base + ".err")) {
        error_ = process_->Error();
        portBusy = false;
        return false;
    }
    // The service prints its address once it listens, or ends with the reason it cannot.
    PollUntil([&] { return ReadAll(logPath_).contains(kListening) || !process_->IsRunning(); }, 20s, 50ms);
    // The wait also ends when the process exits, so the log is asked again which of the two
    // happened.
    if (ReadAll(logPath_).contains(kListening)) {
        return true;
    }
    const QString errors = ReadAll(base + ".err");
    // Only this failure makes Start try again.
    portBusy = errors.contains("already in use");
    error_ = "the demo service did not start listening (" + process_->ExitDescription() + "): " + errors.trimmed();
    process_->Stop();
    return false;
}

void TDemoService::ReadNewLines() {
    QFile file(logPath_);
    if (logPath_.isEmpty() || !file.open(QIODevice::ReadOnly) || !file.seek(logRead_)) {
        return;
    }
    const QByteArray fresh = file.readAll();
    // Counted in bytes before decoding, because it is a file offset.
    logRead_ += fresh.size();
    partialLine_ += QString::fromLocal8Bit(fresh);
    // All lines of one read share this stamp, which is when they were seen, not when they were
    // written.
    const auto now = std::chrono::steady_clock::now();
    qsizetype end = 0;
    // Only whole lines are taken: "ab\ncd" yields "ab", and "cd" waits for its newline in a later
    // read.
    while ((end = partialLine_.indexOf('\n')) >= 0) {
        const QString line = partialLine_.left(end).trimmed();
        partialLine_.remove(0, end + 1);
        const auto match = kRequestLine.match(line);
        if (match.hasMatch()) {
            requests_.push_back({line, match.captured(1), now});
        }
    }
}
