// The real demo service in its own process, and the requests it has logged, as the suite saw them arrive.
#pragma once

#include "tests/e2e/owned_process.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <vector>

// One request in the service's log, stamped with the moment the suite first read it.
struct TServiceRequest {
    QString Line;    // the whole log line: time, method, path with the password masked, outcome
    QString Outcome; // what the service answered, e.g. "scripted reply 2", "rejected: wrong password"
    std::chrono::steady_clock::time_point SeenAt;
};

// Starts varnolite-demo-service with scenario options and follows its request log.
class TDemoService {
public:
    // Keeps the service's logs in `workDir`.
    explicit TDemoService(QString workDir);
    TDemoService(const TDemoService&) = delete;
    TDemoService& operator=(const TDemoService&) = delete;

    // Starts the service and waits until it listens. When another program holds the port (a previous scenario's
    // service still shutting down, another run of the suite), it tries again for up to 90 s. False with `error()`
    // otherwise.
    bool Start(const QStringList& options);

    // Ends the service at once, as a crash would: the port stops answering.
    void Kill();

    // Every request logged so far, oldest first.
    const std::vector<TServiceRequest>& Requests();

    // Waits until at least `count` requests have been logged.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout);

    // The log lines read so far, for failure messages.
    QString LogText();

    QString Error() const;

private:
    bool StartOnce(const QStringList& options, bool& portBusy);
    void ReadNewLines();

    QString workDir_;
    int starts_ = 0;
    QString logPath_;
    qint64 logRead_ = 0;
    QString partialLine_;
    std::vector<TServiceRequest> requests_;
    QString error_;
    std::unique_ptr<TOwnedProcess> process_;
};
