// Where the program's own log lines go.
#include "service/log_sink.h"

#include <utility>

namespace {

TLogSink& InstalledSink() {
    static TLogSink sink;
    return sink;
}

} // namespace

void SetLogSink(TLogSink sink) {
    InstalledSink() = std::move(sink);
}

void WriteLogLine(std::string_view category, std::string_view utf8Line) noexcept {
    try {
        if (const TLogSink& sink = InstalledSink()) {
            sink(category, utf8Line);
        }
    } catch (...) {
        // A line that could not be written is lost; nothing the program does depends on it.
    }
}
