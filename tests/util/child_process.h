// A program started by a test or a benchmark, with its output collected when asked, that never outlives its owner.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Where the program's standard output and standard error go.
enum class TChildOutput {
    Captured,  // into one pipe that the owner reads (WaitForOutput, Output)
    Inherited, // to the owner's own output
};

// Starts a program with posix_spawn; ends it (SIGTERM, then SIGKILL after a grace time) when destroyed while it
// still runs. Every wait has a deadline, so a program that hangs fails its test instead of holding it.
class TChildProcess {
public:
    // Starts `argv[0]` (looked up on PATH when it holds no slash) with the arguments that follow; throws
    // std::runtime_error when it cannot.
    explicit TChildProcess(const std::vector<std::string>& argv, TChildOutput output = TChildOutput::Captured);
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // Whether the program still runs; reaps it once it has ended.
    bool Running();

    // Reads output until it holds `part`; false when it did not within `timeout` or the output ended.
    bool WaitForOutput(const std::string& part, std::chrono::milliseconds timeout);

    // Sends a signal.
    void Signal(int signal);

    // Waits for the program to end and returns its exit code (128 + signal when a signal ended it); none when it
    // still runs after `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

    // Everything read so far (always empty for inherited output).
    const std::string& Output() const { return output_; }

private:
    bool ReadSome(std::chrono::steady_clock::time_point deadline);
    void CloseOutput();

    pid_t pid_ = -1;
    int outputFd_ = -1;
    std::string output_;
    std::optional<int> exitCode_;
};
