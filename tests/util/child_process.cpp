// A program started by a test or a benchmark. Output is read with poll and a deadline, and the end is awaited by
// polling waitpid, so nothing here blocks without a bound.
#include "tests/util/child_process.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr auto kGraceTime = std::chrono::seconds(2);
constexpr auto kReapInterval = std::chrono::milliseconds(10);

// Closes both ends of a pipe and the spawn's file actions on every path out of the constructor.
struct TSpawnSetup {
    std::array<int, 2> Pipe{-1, -1};
    posix_spawn_file_actions_t Actions{};
    bool HasActions = false;

    ~TSpawnSetup() {
        if (HasActions) {
            posix_spawn_file_actions_destroy(&Actions);
        }
        for (const int fd : Pipe) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }
};

} // namespace

TChildProcess::TChildProcess(const std::vector<std::string>& argv, TChildOutput output) {
    if (argv.empty()) {
        throw std::runtime_error("no program to start");
    }
    TSpawnSetup setup;
    if (output == TChildOutput::Captured) {
        if (pipe2(setup.Pipe.data(), O_CLOEXEC) != 0) {
            throw std::runtime_error(std::string("pipe failed: ") + std::strerror(errno));
        }
        posix_spawn_file_actions_init(&setup.Actions);
        setup.HasActions = true;
        posix_spawn_file_actions_adddup2(&setup.Actions, setup.Pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&setup.Actions, setup.Pipe[1], STDERR_FILENO);
    }
    std::vector<char*> arguments;
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    const int error = posix_spawnp(&pid_, arguments.front(), setup.HasActions ? &setup.Actions : nullptr, nullptr,
                                   arguments.data(), environ);
    if (error != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + argv.front() + ": " + std::strerror(error));
    }
    // The read end is the owner's; the write end lives on only in the program.
    outputFd_ = setup.Pipe[0];
    setup.Pipe[0] = -1;
}

TChildProcess::~TChildProcess() {
    if (Running()) {
        kill(pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + kGraceTime;
        while (Running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(kReapInterval);
        }
        if (Running()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    CloseOutput();
}

bool TChildProcess::Running() {
    if (pid_ < 0 || exitCode_) {
        return false;
    }
    int status = 0;
    pid_t ended = 0;
    do {
        ended = waitpid(pid_, &status, WNOHANG);
    } while (ended < 0 && errno == EINTR);
    if (ended == 0) {
        return true;
    }
    // A program reaped elsewhere (ended < 0) counts as ended with an unknown code.
    exitCode_ = ended < 0 ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

bool TChildProcess::WaitForOutput(const std::string& part, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (output_.find(part) == std::string::npos) {
        if (!ReadSome(deadline)) {
            return false;
        }
    }
    return true;
}

void TChildProcess::Signal(int signal) {
    if (Running()) {
        kill(pid_, signal);
    }
}

std::optional<int> TChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Reading the output to its end keeps a program that writes much from blocking on a full pipe.
    while (ReadSome(deadline)) {
    }
    while (Running()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(kReapInterval);
    }
    return exitCode_;
}

// Reads what the program wrote next; false at the end of its output, at the deadline, or without captured output.
bool TChildProcess::ReadSome(std::chrono::steady_clock::time_point deadline) {
    if (outputFd_ < 0) {
        return false;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd request{outputFd_, POLLIN, 0};
    if (left.count() <= 0 || poll(&request, 1, static_cast<int>(left.count())) <= 0) {
        return false;
    }
    std::array<char, 4096> buffer{};
    const ssize_t count = read(outputFd_, buffer.data(), buffer.size());
    if (count <= 0) {
        return false;
    }
    output_.append(buffer.data(), static_cast<std::size_t>(count));
    return true;
}

void TChildProcess::CloseOutput() {
    if (outputFd_ >= 0) {
        close(outputFd_);
        outputFd_ = -1;
    }
}
