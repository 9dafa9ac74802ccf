// Memory and time of one refresh of the Windows program's signal window whose reply is as large as the fetch admits,
// in its worst shapes: a trade log of nothing but "|" (millions of empty lines), one of short lines, and one single
// line. Each run measures one shape in a fresh process under Wine: the window is shown and has refreshed with a
// typical reply, then one refresh reads and shows the large reply (with the repaint that follows), then one more
// typical reply comes. Printed as key=value pairs on one line for scripts/bench.
#include "bench/large_reply_shapes.h"
#include "win32/com_apartment.h"
#include "win32/picture_loader.h"
#include "win32/signal_window.h"
#include "win32/windows_api.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <psapi.h>
#include <string>
#include <string_view>

namespace {

struct TMemory {
    long long Kib = -1;
    long long PeakKib = -1;
};

// The resident size and its peak, which Wine reads from the process's own figures on Linux.
TMemory Memory() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) {
        return {};
    }
    return {static_cast<long long>(counters.WorkingSetSize / 1024),
            static_cast<long long>(counters.PeakWorkingSetSize / 1024)};
}

// Starts the peak resident size afresh from the current size: Linux's clear_refs, reached through Wine's drive Z.
bool ResetPeak() {
    HANDLE file = CreateFileW(L"Z:\\proc\\self\\clear_refs", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool reset = WriteFile(file, "5", 1, &written, nullptr) && written == 1;
    CloseHandle(file);
    return reset;
}

// CPU time of the calling thread: on a loaded machine the wall time also holds the time spent waiting for a core.
double ThreadCpuMs() {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](FILETIME time) {
        return static_cast<double>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 1e4;
}

// One refresh and the repaint after it.
void Refresh(TWin32SignalWindow& window) {
    window.ShowControl(TSignalControl::Window, true);
    window.Form().DoTimer();
    window.ProcessMessages();
    window.FlushScreen();
}

int Run(std::string_view shape) {
    TLargeReplyScript script(shape);
    if (script.Large.empty()) {
        std::cerr << "unknown shape " << shape << " (typical, bars, short-lines, one-line)\n";
        return EXIT_FAILURE;
    }
    const TComApartment apartment;
    const TPictureLoader pictures;
    // A new copy for every query, as a fetch makes a new body.
    TWin32SignalWindow window(pictures, [&script](const std::string&, bool) { return script.Reply(); });
    for (int i = 0; i < 3; ++i) {
        Refresh(window);
    }
    const TMemory idle = Memory();
    const bool peakReset = ResetPeak();

    script.LargeNext = true;
    const double cpuStart = ThreadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    Refresh(window);
    const auto end = std::chrono::steady_clock::now();
    const double cpuMs = ThreadCpuMs() - cpuStart;
    const TMemory afterLarge = Memory();

    script.LargeNext = false;
    Refresh(window);
    const TMemory afterNext = Memory();

    std::cout << "shape=" << shape << " reply_kib=" << script.Large.size() / 1024 << " idle_kib=" << idle.Kib
              << " peak_growth_kib=" << (peakReset ? afterLarge.PeakKib - idle.Kib : -1)
              << " held_kib=" << afterLarge.Kib - idle.Kib << " after_next_kib=" << afterNext.Kib - idle.Kib
              << " ms=" << std::chrono::duration<double, std::milli>(end - start).count() << " cpu_ms=" << cpuMs
              << std::endl;
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " typical|bars|short-lines|one-line\n";
        return EXIT_FAILURE;
    }
    return Run(argv[1]);
}
