// A child process that the suite starts and that ends with its owner, whatever path the test takes.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>

// Starts one program with its output in files; stops it (politely, then by force) when destroyed.
class TOwnedProcess {
public:
    explicit TOwnedProcess(QString name);
    ~TOwnedProcess();
    TOwnedProcess(const TOwnedProcess&) = delete;
    TOwnedProcess& operator=(const TOwnedProcess&) = delete;

    // Starts `program`; its standard output goes to `outputPath` and its standard error to `errorPath`.
    // Returns false (with the reason in `error()`) when it could not be started.
    bool Start(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
               const QString& outputPath, const QString& errorPath);

    // Whether the process has been started and has not ended yet.
    bool IsRunning();

    // Waits until the process ends; returns whether it did within `timeout`.
    bool WaitForExit(std::chrono::milliseconds timeout);

    // Asks the process to end, and kills it when it does not within a short grace time.
    void Stop();

    // Kills the process at once, as a crash or a pulled plug would.
    void Kill();

    // How the process ended ("exit code 0", "crashed", ...), or that it still runs.
    QString ExitDescription();

    // Whether it ended by itself with a normal exit rather than a crash or a signal.
    bool ExitedNormally();

    // The process id of the running process.
    qint64 ProcessId() const { return process_.processId(); }

    // The reason the last start failed.
    QString Error() const;

private:
    QString name_;
    QProcess process_;
};
