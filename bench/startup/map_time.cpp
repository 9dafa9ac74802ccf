// Times a program's start until its window appears: starts the program and prints the milliseconds until a
// top-level window with the given title is mapped on $DISPLAY, then ends the program.
#include "bench/startup/mapped_window_watch.h"
#include "tests/util/child_process.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr auto kPatience = std::chrono::seconds(30);

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s TITLE PROGRAM [ARGUMENT...]\n"
                     "Prints the milliseconds from the start of PROGRAM until a window titled TITLE is mapped "
                     "on $DISPLAY, then ends PROGRAM.\n",
                     argv[0]);
        return 2;
    }
    try {
        TMappedWindowWatch watch(argv[1]);
        const auto started = std::chrono::steady_clock::now();
        TChildProcess program(std::vector<std::string>(argv + 2, argv + argc), TChildOutput::Inherited);
        const bool mapped = watch.WaitUntilMapped(started + kPatience, [&] { return program.Running(); });
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
        if (!mapped) {
            std::fprintf(stderr, "%s: no window titled \"%s\" was mapped (%s)\n", argv[0], argv[1],
                         program.Running() ? "timed out" : "the program ended");
            return 1;
        }
        std::printf("%.1f\n", elapsed.count());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
}
