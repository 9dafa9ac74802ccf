// Recording what the sound server plays, and measuring how loud stretches of the recording are.
#include "tests/e2e/sink_recorder.h"

#include "tests/e2e/polling.h"
#include "tests/e2e/tool_run.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
// Two channels of two-byte samples make 44100 * 2 * 2 = 176400 bytes a second. Position divides by
// this, so it has to agree with the format Start asks parec for.
constexpr int kBytesPerSecond = kRate * kChannels * 2;

// A raw file has no header, so sox has to be told the layout; it must match parec's arguments in
// Start.
const QStringList kRawFormat = {"-t", "raw", "-r", QString::number(kRate),    "-e", "signed",
                                "-b", "16",  "-c", QString::number(kChannels)};

// The number after `label` and its colon at the start of a line in `report`, or nothing if no line
// matches. The label's inner spaces must match exactly.
std::optional<double> StatValue(const QString& report, const QString& label) {
    const auto match = QRegularExpression("^" + QRegularExpression::escape(label) + R"(:\s*([-0-9.eE+]+))",
                                          QRegularExpression::MultilineOption)
                           .match(report);
    return match.hasMatch() ? std::optional<double>(match.captured(1).toDouble()) : std::nullopt;
}

} // namespace

QString TSoundLevel::Text() const {
    return Measured ? QString("RMS %1, peak %2").arg(Rms, 0, 'f', 4).arg(Peak, 0, 'f', 4) : QString("not measured");
}

TSinkRecorder::TSinkRecorder(QString path) : path_(std::move(path)) {}

bool TSinkRecorder::Start(const QString& source, const QProcessEnvironment& environment) {
    // A short latency makes the server hand over the samples as they are played, silence included, so the file
    // grows with the clock.
    const QStringList arguments = {"--device=" + source,
                                   "--raw",
                                   "--latency-msec=" + QString::number(static_cast<int>(kLatencySeconds * 1000)),
                                   "--format=s16le",
                                   "--rate=" + QString::number(kRate),
                                   "--channels=" + QString::number(kChannels)};
    if (!recorder_.Start("parec", arguments, environment, path_, path_ + ".log")) {
        error_ = recorder_.Error();
        return false;
    }
    // More than 0.1 s is over 17640 bytes. The wait also ends early if parec exits, so the second
    // check rejects a recorder that died even after writing samples.
    if (!PollUntil([&] { return Position() > 0.1 || !recorder_.IsRunning(); }, 10s, 50ms) || !recorder_.IsRunning()) {
        error_ = "parec recorded nothing (" + recorder_.ExitDescription() + "); see " + path_ + ".log";
        return false;
    }
    return true;
}

double TSinkRecorder::Position() const {
    // A new QFileInfo on each call reads the current size; a file that does not exist yet counts
    // as 0 s.
    return static_cast<double>(QFileInfo(path_).size()) / kBytesPerSecond;
}

void TSinkRecorder::Stop() {
    recorder_.Stop();
}

TSoundLevel TSinkRecorder::Level(double from, double to) const {
    from = std::max(from, 0.0);
    // With 3.2 s recorded, asking for 2 to 5 measures 2 to 3.2. A stretch left empty comes back
    // unmeasured, without running sox.
    to = std::min(to, Position());
    TSoundLevel level;
    if (to <= from) {
        return level;
    }
    QStringList arguments = kRawFormat;
    // trim takes a start and a length, not an end: 1.5 to 2.0 becomes "1.500" and "0.500".
    arguments << path_ << "-n"
              << "trim" << QString::number(from, 'f', 3) << QString::number(to - from, 'f', 3) << "stat";
    const TToolResult result = RunTool("sox", arguments, QProcessEnvironment::systemEnvironment(), 30s);
    // sox writes its statistics to standard error.
    const auto rms = StatValue(result.Errors, "RMS     amplitude");
    const auto maximum = StatValue(result.Errors, "Maximum amplitude");
    const auto minimum = StatValue(result.Errors, "Minimum amplitude");
    level.Measured = result.Succeeded() && rms && maximum && minimum;
    if (level.Measured) {
        level.Rms = *rms;
        // The minimum is normally negative, so the larger swing counts: 0.30 and -0.45 give a peak
        // of 0.45.
        level.Peak = std::max(*maximum, -*minimum);
    }
    return level;
}

QString TSinkRecorder::Error() const {
    return error_;
}
