// One refresh of the signal window with trade logs of 10, 1,000 and 100,000 lines: the service query is answered at
// once by scripted replies, so what is measured is the reading of the reply and the window's update, alone and
// together with the layout and repaint that the event loop does afterwards.
#include "bench/trade_log_reply.h"
#include "qt/alert_player.h"
#include "qt/signal_window.h"
#include "qt/trade_log_view.h"

#include <QApplication>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

// The signal stays the same from one refresh to the next, so the alert would not sound anyway.
class TSilentAlert : public TAlertPlayer {
public:
    void Play() override {}
};

// A shown signal window whose service answers `first` and `second` in turn: the trade log changes at every refresh,
// as it does when the service adds an entry, while the signal stays.
class TScriptedWindow {
public:
    TScriptedWindow(std::string first, std::string second)
        : replies_{std::move(first), std::move(second)}, window_(Services()) {
        window_.show();
        QCoreApplication::processEvents();
    }

    TQtSignalWindow& Window() { return window_; }

private:
    TQtServices Services() {
        TQtServices services;
        services.Query = [this](const std::string&, bool) { return replies_[next_++ % replies_.size()]; };
        services.Alert = &alert_;
        return services;
    }

    std::array<std::string, 2> replies_;
    std::size_t next_ = 0;
    TSilentAlert alert_;
    TQtSignalWindow window_;
};

// The same reply with a different time on the trade log's first line.
std::string WithNewFirstEntry(std::string reply) {
    const std::size_t log = reply.rfind(';') + 1;
    return reply.replace(log, 5, "12:15");
}

void RunRefreshes(benchmark::State& state, bool withRepaint) {
    const std::string reply = ReplyWithTradeLog(state.range(0));
    TScriptedWindow scripted(reply, WithNewFirstEntry(reply));
    TQtSignalWindow& window = scripted.Window();
    for (auto _ : state) {
        window.Form().DoTimer();
        if (withRepaint) {
            QCoreApplication::processEvents();
        }
    }
    if (window.Memo_trade_log->Lines().size() != static_cast<std::size_t>(state.range(0))) {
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

// Long enough for several refreshes of the longest log.
constexpr double kMinSeconds = 2.0;
// Trade logs of 10, 1,000 and 100,000 lines, so that the growth shows.
void TradeLogSizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(10)->Arg(1000)->Arg(100'000)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
    bench->Complexity(benchmark::oN);
}
BENCHMARK(BM_Refresh)->Apply(TradeLogSizes);
BENCHMARK(BM_RefreshAndRepaint)->Apply(TradeLogSizes);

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
