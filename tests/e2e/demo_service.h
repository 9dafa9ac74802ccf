// The real demo service in its own process, and the requests it has logged, as the suite saw them arrive.
#pragma once

#include "tests/e2e/owned_process.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <vector>

// One request in the service's log, stamped with the moment the suite first read it.
struct ServiceRequest {
    QString line;    // the whole log line: time, method, path with the password masked, outcome
    QString outcome; // what the service answered, e.g. "scripted reply 2", "rejected: wrong password"
    std::chrono::steady_clock::time_point seenAt;
};

// Starts varnolite-demo-service with scenario options and follows its request log.
class DemoService {
public:
    // Keeps the service's logs in `workDir`.
    explicit DemoService(QString workDir);
    DemoService(const DemoService&) = delete;
    DemoService& operator=(const DemoService&) = delete;

    // Starts the service and waits until it listens. When another program holds the port (a previous scenario's
    // service still shutting down, another run of the suite), it tries again for up to 90 s. False with `error()`
    // otherwise.
    bool start(const QStringList& options);

    // Ends the service at once, as a crash would: the port stops answering.
    void kill();

    // Every request logged so far, oldest first.
    const std::vector<ServiceRequest>& requests();

    // Waits until at least `count` requests have been logged.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout);

    // The log lines read so far, for failure messages.
    QString logText();

    QString error() const;

private:
    bool startOnce(const QStringList& options, bool& portBusy);
    void readNewLines();

    QString workDir_;
    int starts_ = 0;
    QString logPath_;
    qint64 logRead_ = 0;
    QString partialLine_;
    std::vector<ServiceRequest> requests_;
    QString error_;
    std::unique_ptr<OwnedProcess> process_;
};
