// Accepted signal replies with trade logs of any length, for the benchmarks that read and show them.
#include "bench/trade_log_reply.h"

std::string ReplyWithTradeLog(std::int64_t lines) {
    std::string reply = "v1.7v;2024-05-01 12:00:15;1;1;demo;1;0;1;1;2;";
    for (std::int64_t line = 0; line < lines; ++line) {
        reply += (line == 0 ? "" : "|") + std::string("12:00 EUR/USD CALL 1.08412 WIN");
    }
    return reply;
}
