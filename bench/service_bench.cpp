// Costs of the signal service client: one service query beside a bare libcurl GET of the same address (the
// client's own overhead, whose ratio is printed at the end), and the reading of signal replies whose trade log
// grows from 10 to 100,000 lines (the cost must grow linearly).
#include "bench/trade_log_reply.h"
#include "service/code_page.h"
#include "service/reply.h"
#include "service/service_query.h"
#include "service/text_codecs.h"
#include "tools/demo-service/background_demo_server.h"
#include "tools/demo-service/service_endpoint.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

const std::string kPassword = "demo";

// The demo service on a free port of 127.0.0.1 for the whole run, its request log discarded.
class TBenchDemoService {
public:
    TBenchDemoService() : server_(TDemoOptions{}, log_) {}

    // The service address of this server, as the client stores one.
    TEncodedAddress Address() const {
        const TServiceEndpoint stored = TServiceEndpoint::Stored();
        return {Encode64(u"http://"), Encode64(u"127.0.0.1:" + AnsiToUnicode(std::to_string(server_.Port()))),
                Encode64(AnsiToUnicode(stored.Path)), Encode64(u"?" + AnsiToUnicode(stored.Query))};
    }

    // The full URL the service query fetches, with the same parameters.
    std::string QueryUrl() const {
        const TEncodedAddress address = Address();
        const std::u16string base =
            Decode64(address.Prefix) + Decode64(address.Piece1) + Decode64(address.Piece2) + Decode64(address.Piece3);
        return UnicodeToAnsi(base + u"&p=" + php_urlencode(AnsiToUnicode(str_crypt_ansi(kPassword))) + u"&rand=" +
                             AnsiToUnicode(std::to_string(DateTimeToUnix(NowLocalDateTime()))));
    }

private:
    std::ostringstream log_;
    TBackgroundDemoServer server_;
};

TBenchDemoService& Service() {
    static TBenchDemoService service;
    return service;
}

void BM_ServiceQuery(benchmark::State& state) {
    const TEncodedAddress address = Service().Address();
    for (auto _ : state) {
        const std::string reply = tl_x(address, kPassword, true);
        if (reply.compare(0, 5, "v1.7v") != 0) {
            state.SkipWithError("the service query got no signal reply");
            break;
        }
        benchmark::DoNotOptimize(reply);
    }
}

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The least a client can do: one easy handle per GET, as the service query opens its own for every query.
void BM_BareCurlGet(benchmark::State& state) {
    const std::string url = Service().QueryUrl();
    for (auto _ : state) {
        std::string body;
        const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
        curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &AppendBody);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
        if (curl_easy_perform(curl.get()) != CURLE_OK || body.empty()) {
            state.SkipWithError("the bare GET failed");
            break;
        }
        benchmark::DoNotOptimize(body);
    }
}

void BM_ExplodeTradeLog(benchmark::State& state) {
    const std::string reply = ReplyWithTradeLog(state.range(0));
    const std::u16string tradeLog = AnsiToUnicode(reply.substr(reply.rfind(';') + 1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(php_explode(u"|", tradeLog));
    }
    state.SetComplexityN(state.range(0));
}

void BM_ReadSignalRecord(benchmark::State& state) {
    const std::string reply = ReplyWithTradeLog(state.range(0));
    for (auto _ : state) {
        const auto record = ReadSignalRecord(reply);
        if (!record || record->TradeLog.size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("the record was not read whole");
            break;
        }
        benchmark::DoNotOptimize(record);
    }
    state.SetComplexityN(state.range(0));
}

// Repetitions of the two round trips run interleaved (see main), so that load from other programs weighs on both.
BENCHMARK(BM_ServiceQuery)->UseRealTime()->MinTime(0.5)->Repetitions(8)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareCurlGet)->UseRealTime()->MinTime(0.5)->Repetitions(8)->ReportAggregatesOnly(true);
BENCHMARK(BM_ExplodeTradeLog)->Arg(10)->Arg(1000)->Arg(100'000)->MinTime(1.0)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadSignalRecord)->Arg(10)->Arg(1000)->Arg(100'000)->MinTime(1.0)->Complexity(benchmark::oN);

// Prints the results as usual and then the service query's overhead over the bare GET.
class TOverheadReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that saved figures stay plain text.
    TOverheadReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto query = medians_.find("BM_ServiceQuery");
        const auto bare = medians_.find("BM_BareCurlGet");
        if (query != medians_.end() && bare != medians_.end() && bare->second > 0) {
            std::cout << "Service query / bare libcurl GET (medians): " << std::fixed << std::setprecision(3)
                      << query->second / bare->second << " (target 1.05 or less)" << std::endl;
        }
    }

private:
    std::map<std::string, double> medians_;
};

} // namespace

int main(int argc, char** argv) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Interleaving is on unless the command line says otherwise (a later flag wins).
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    TOverheadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    curl_global_cleanup();
    return 0;
}
