// Memory and time of one refresh whose reply is as large as the fetch admits, in its worst shapes: a trade log of
// nothing but "|" (millions of empty lines), a trade log of one single line, and a service error text. Each run
// measures one shape in a fresh process: the window is shown and has refreshed with a typical reply, then one
// refresh reads and shows the large reply (with the repaint that follows), then one more typical reply comes, and
// then four more large replies in a row and a typical one.
// Printed as key=value pairs on one line for scripts/bench.
#include "bench/large_reply_shapes.h"
#include "qt/alert_player.h"
#include "qt/error_box.h"
#include "qt/signal_window.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace {

// Large replies in a row before the last typical one.
constexpr int kRepeatedLarge = 4;

class TSilentAlert : public TAlertPlayer {
public:
    void Play() override {}
};

// Takes the message as a real box would be handed it, and lets it go when dismissed.
class TDismissedErrorBox : public TErrorBox {
public:
    void Show(const QString& message) override { LastLength = message.size(); }

    qsizetype LastLength = 0;
};

// A field of /proc/self/status in KiB.
long StatusKib(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return -1;
}

// Starts the peak resident size (VmHWM) afresh from the current size.
bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// CPU time of the calling thread: on a loaded machine the wall time also holds the time spent waiting for a core.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One refresh and the repaint after it; the window is shown again first, since a service error hides it.
void Refresh(TQtSignalWindow& window) {
    window.show();
    window.Form().DoTimer();
    QCoreApplication::processEvents();
}

int Run(std::string_view shape) {
    TLargeReplyScript script(shape);
    if (script.Large.empty()) {
        std::cerr << "unknown shape " << shape << " (typical, bars, one-line, service-error)\n";
        return EXIT_FAILURE;
    }
    TSilentAlert alert;
    TDismissedErrorBox box;
    TQtServices services;
    // A new copy for every query, as a fetch makes a new body.
    services.Query = [&script](const std::string&, bool) { return script.Reply(); };
    services.Alert = &alert;
    services.ErrorBox = &box;
    TQtSignalWindow window(services);
    window.show();
    for (int i = 0; i < 3; ++i) {
        Refresh(window);
    }
    const long idle = StatusKib("VmRSS");
    const bool peakReset = ResetPeak();

    script.LargeNext = true;
    const double cpuStart = ThreadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    window.Form().DoTimer();
    QCoreApplication::processEvents();
    const auto end = std::chrono::steady_clock::now();
    const double cpuMs = ThreadCpuMs() - cpuStart;
    const long peak = StatusKib("VmHWM");
    const long afterLarge = StatusKib("VmRSS");

    script.LargeNext = false;
    Refresh(window);
    const long afterNext = StatusKib("VmRSS");

    // Several in a row, which is when the C library starts to keep freed blocks of this size.
    script.LargeNext = true;
    for (int i = 0; i < kRepeatedLarge; ++i) {
        Refresh(window);
    }
    script.LargeNext = false;
    Refresh(window);
    const long afterRepeated = StatusKib("VmRSS");

    std::cout << "shape=" << shape << " reply_kib=" << script.Large.size() / 1024 << " idle_kib=" << idle
              << " peak_growth_kib=" << (peakReset ? peak - idle : -1) << " held_kib=" << afterLarge - idle
              << " after_next_kib=" << afterNext - idle << " after_repeated_kib=" << afterRepeated - idle
              << " ms=" << std::chrono::duration<double, std::milli>(end - start).count() << " cpu_ms=" << cpuMs
              << " error_text_units=" << box.LastLength << std::endl;
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " typical|bars|one-line|service-error\n";
        return EXIT_FAILURE;
    }
    return Run(argv[1]);
}
