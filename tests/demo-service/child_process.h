// A program started by a test, with its output collected, that never outlives the test.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Runs a program with stdout and stderr into one pipe; kills it when destroyed if it still runs.
class ChildProcess {
public:
    // Starts `argv[0]` with the arguments that follow; throws when it cannot.
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads output until it holds `part`; false when it did not within `timeout` or the output ended.
    bool WaitForOutput(const std::string& part, std::chrono::milliseconds timeout);

    // Sends a signal.
    void Signal(int signal);

    // Waits for the program to end and returns its exit code (128 + signal when a signal ended it); none when it
    // still runs after `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

    // Everything read so far.
    const std::string& Output() const { return output_; }

private:
    bool ReadSome(std::chrono::steady_clock::time_point deadline);

    pid_t pid_ = -1;
    int output_fd_ = -1;
    std::string output_;
    std::optional<int> exitCode_;
};
