// A program started by a benchmark that never outlives it.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Starts `argv[0]` (looked up on PATH) with the arguments that follow, its output left to the caller's; ends it with
// SIGTERM (SIGKILL when that is not enough) when destroyed.
class SpawnedProgram {
public:
    // Throws std::runtime_error when the program cannot be started.
    explicit SpawnedProgram(const std::vector<std::string>& argv);
    ~SpawnedProgram();
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;

    // Whether the program still runs; reaps it when it has ended.
    bool Running();

private:
    pid_t pid_ = -1;
};
