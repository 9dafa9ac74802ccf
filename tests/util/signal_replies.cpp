// Service replies with a signal record.
#include "tests/util/signal_replies.h"

std::string SignalReply(const std::string& criteria1, const std::string& criteria2, const std::string& criteria3,
                        const std::string& criteria4, const std::string& signal, const std::string& tradeLog) {
    return "v1.7v;0;0;0;0;" + criteria1 + ";" + criteria2 + ";" + criteria3 + ";" + criteria4 + ";" + signal + ";" +
           tradeLog;
}

std::string SignalReply(const std::string& signal, const std::string& tradeLog) {
    // SignalReply("1") thus gives "v1.7v;0;0;0;0;1;1;1;1;1;12:00 EUR/USD CALL WIN": four criteria,
    // then the signal code, then the log.
    return SignalReply("1", "1", "1", "1", signal, tradeLog);
}
