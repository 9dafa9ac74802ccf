// Accepted signal replies with trade logs of any length, for the benchmarks that read and show them.
#pragma once

#include <cstdint>
#include <string>

// An accepted, descrambled service reply whose trade log has `lines` lines.
std::string ReplyWithTradeLog(std::int64_t lines);
