// One refresh of the signal window with trade logs of 10, 1,000 and 100,000 lines: the service query answered at
// once by a scripted reply, so what is measured is the reading of the reply and the window's update, alone and
// together with the repaint that the event loop does afterwards.
#include "shell/alert_player.h"
#include "shell/mainunit.h"
#include "trade_log_reply.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

// The signal stays the same from one refresh to the next, so the alert would not sound anyway.
class SilentAlert : public TAlertPlayer {
public:
    void Play() override {}
};

// A shown signal window whose service always answers `reply`.
class ScriptedWindow {
public:
    explicit ScriptedWindow(std::string reply) : reply_(std::move(reply)), window_(Services()) {
        window_.show();
        QCoreApplication::processEvents();
    }

    TMainForm& Window() { return window_; }

private:
    TShellServices Services() {
        TShellServices services;
        services.Query = [this](const std::string&, bool) { return reply_; };
        services.Alert = &alert_;
        return services;
    }

    std::string reply_;
    SilentAlert alert_;
    TMainForm window_;
};

void RunRefreshes(benchmark::State& state, bool withRepaint) {
    ScriptedWindow scripted(ReplyWithTradeLog(state.range(0)));
    TMainForm& window = scripted.Window();
    for (auto _ : state) {
        window.DoTimer();
        if (withRepaint) {
            QCoreApplication::processEvents();
        }
    }
    if (window.Memo_trade_log->blockCount() != state.range(0)) {
        state.SkipWithError("the trade log was not shown whole");
    }
    state.SetComplexityN(state.range(0));
}

// DoTimer alone: query, reading, marks, label and trade log.
void BM_Refresh(benchmark::State& state) {
    RunRefreshes(state, false);
}

// DoTimer and the layout and repaint it leaves to the event loop: what a refresh costs the UI thread in all.
void BM_RefreshAndRepaint(benchmark::State& state) {
    RunRefreshes(state, true);
}

BENCHMARK(BM_Refresh)->Arg(10)->Arg(1000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_RefreshAndRepaint)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv) {
    // Off-screen unless told otherwise: the figures are those of the widgets, not of a display server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
