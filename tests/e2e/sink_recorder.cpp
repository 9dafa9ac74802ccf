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
constexpr int kBytesPerSecond = kRate * kChannels * 2;

const QStringList kRawFormat = {"-t", "raw", "-r", QString::number(kRate),    "-e", "signed",
                                "-b", "16",  "-c", QString::number(kChannels)};

std::optional<double> StatValue(const QString& report, const QString& label) {
    const auto match = QRegularExpression("^" + QRegularExpression::escape(label) + R"(:\s*([-0-9.eE+]+))",
                                          QRegularExpression::MultilineOption)
                           .match(report);
    return match.hasMatch() ? std::optional<double>(match.captured(1).toDouble()) : std::nullopt;
}

} // namespace

QString SoundLevel::text() const {
    return measured ? QString("RMS %1, peak %2").arg(rms, 0, 'f', 4).arg(peak, 0, 'f', 4) : QString("not measured");
}

SinkRecorder::SinkRecorder(QString path) : path_(std::move(path)) {}

bool SinkRecorder::start(const QString& source, const QProcessEnvironment& environment) {
    // A short latency makes the server hand over the samples as they are played, silence included, so the file
    // grows with the clock.
    const QStringList arguments = {"--device=" + source,
                                   "--raw",
                                   "--latency-msec=20",
                                   "--format=s16le",
                                   "--rate=" + QString::number(kRate),
                                   "--channels=" + QString::number(kChannels)};
    if (!recorder_.start("parec", arguments, environment, path_, path_ + ".log")) {
        error_ = recorder_.error();
        return false;
    }
    if (!PollUntil([&] { return position() > 0.1 || !recorder_.isRunning(); }, 10s, 50ms) || !recorder_.isRunning()) {
        error_ = "parec recorded nothing (" + recorder_.exitDescription() + "); see " + path_ + ".log";
        return false;
    }
    return true;
}

double SinkRecorder::position() const {
    return static_cast<double>(QFileInfo(path_).size()) / kBytesPerSecond;
}

void SinkRecorder::stop() {
    recorder_.stop();
}

SoundLevel SinkRecorder::level(double from, double to) const {
    from = std::max(from, 0.0);
    to = std::min(to, position());
    SoundLevel level;
    if (to <= from) {
        return level;
    }
    QStringList arguments = kRawFormat;
    arguments << path_ << "-n"
              << "trim" << QString::number(from, 'f', 3) << QString::number(to - from, 'f', 3) << "stat";
    const ToolResult result = RunTool("sox", arguments, QProcessEnvironment::systemEnvironment(), 30s);
    // sox writes its statistics to standard error.
    const auto rms = StatValue(result.errors, "RMS     amplitude");
    const auto maximum = StatValue(result.errors, "Maximum amplitude");
    const auto minimum = StatValue(result.errors, "Minimum amplitude");
    level.measured = result.succeeded() && rms && maximum && minimum;
    if (level.measured) {
        level.rms = *rms;
        level.peak = std::max(*maximum, -*minimum);
    }
    return level;
}

QString SinkRecorder::error() const {
    return error_;
}
