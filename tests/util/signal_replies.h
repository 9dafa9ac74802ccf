// Service replies with a signal record, for tests of what the signal window shows.
#pragma once

#include <string>

// A signal reply: the version tag, four unread fields, the criteria, the signal code and the trade log.
std::string SignalReply(const std::string& criteria1, const std::string& criteria2, const std::string& criteria3,
                        const std::string& criteria4, const std::string& signal, const std::string& tradeLog);

// A signal reply with all criteria met and the given signal code and trade log.
std::string SignalReply(const std::string& signal, const std::string& tradeLog = "12:00 EUR/USD CALL WIN");
