// A program started by a benchmark that never outlives it.
#include "spawned_program.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>

// Starts a program found through PATH and ends it together with the object. The state is held in
// pid_: a process still to be reaped, or -1 for none. Running() reaps as well as asks, and the
// destructor relies on that to notice the exit during the grace time.
extern char** environ;

namespace {

constexpr auto kGraceTime = std::chrono::seconds(2);
constexpr auto kReapInterval = std::chrono::milliseconds(10);

} // namespace

SpawnedProgram::SpawnedProgram(const std::vector<std::string>& argv) {
    std::vector<char*> arguments;
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    const int error = posix_spawnp(&pid_, arguments.front(), nullptr, nullptr, arguments.data(), environ);
    if (error != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + argv.front() + ": " + std::strerror(error));
    }
}

SpawnedProgram::~SpawnedProgram() {
    if (!Running()) {
        return;
    }
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kGraceTime;
    while (Running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kReapInterval);
    }
    if (Running()) {
        // SIGKILL cannot be caught or ignored, so the blocking wait that follows can collect the
        // process.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool SpawnedProgram::Running() {
    if (pid_ < 0) {
        return false;
    }
    pid_t ended = 0;
    do {
        ended = waitpid(pid_, nullptr, WNOHANG);
    } while (ended < 0 && errno == EINTR);
    if (ended == 0) {
        return true;
    }
    // Once reaped, the number may be given to another process; forgetting it keeps later signals
    // from reaching that one.
    pid_ = -1;
    return false;
}
