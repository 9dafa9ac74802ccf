// The audio output of the alert sound, living on a thread of its own.
#include "qt/alert_output.h"

#include <QAudioSink>
#include <QBuffer>
#include <QTimer>
#include <utility>

namespace {

// Sound handed to the sound server ahead of what it plays: enough to bridge a moment in which a busy machine gives
// the output's thread no time.
constexpr qint64 kBufferedMicroseconds = 500'000;
// Time given to the last buffered sound beyond its own length before its output is let go.
constexpr int kEndMarginMs = 200;

} // namespace

TAlertOutput::~TAlertOutput() {
    // The audio outputs are children, deleted after this. One deleted while it plays would, in this Qt version,
    // close its stream and then run its own pending feed on the closed stream, which aborts the program.
    Retire();
}

void TAlertOutput::Play(const QAudioDevice& device, const QAudioFormat& format, const QByteArray& samples,
                        std::uint64_t sound) {
    Retire();
    auto* sink = new QAudioSink(device, format, this);
    sink->setBufferSize(format.bytesForDuration(kBufferedMicroseconds));
    auto* source = new QBuffer(sink);
    source->setData(samples);
    source->open(QIODevice::ReadOnly);
    connect(sink, &QAudioSink::stateChanged, this, [this, sink](QAudio::State state) { OnStateChanged(sink, state); });
    sink_ = sink;
    source_ = source;
    sound_ = sound;
    sink->start(source);
    if (sink_ == sink && sink->state() == QAudio::StoppedState) {
        // The device could not be opened: silent, as without any device.
        Retire();
    }
}

std::uint64_t TAlertOutput::LastEnded() const {
    return lastEnded_.load();
}

void TAlertOutput::OnStateChanged(QAudioSink* sink, QAudio::State state) {
    // A change that a retired output reported before it was let go.
    if (sink != sink_) {
        return;
    }
    if (state == QAudio::StoppedState && sink->error() != QAudio::NoError) {
        Retire();
        return;
    }
    // An output also runs idle when it was given no time to read on; it then reads on by itself. Only an idle
    // output at the end of the sound has finished, once the server has played what it holds.
    if (state == QAudio::IdleState && source_->atEnd()) {
        const qint64 buffered = sink->format().durationForBytes(static_cast<qint32>(sink->bufferSize())) / 1000;
        QTimer::singleShot(static_cast<int>(buffered) + kEndMarginMs, sink, [this, sink] {
            if (sink == sink_) {
                Retire();
            }
        });
    }
}

void TAlertOutput::Retire() {
    if (!sink_) {
        return;
    }
    QAudioSink* sink = std::exchange(sink_, nullptr);
    source_ = nullptr;
    disconnect(sink, nullptr, this, nullptr);
    sink->stop();
    // Deleting an output runs its thread's pending events in this Qt version, so it is deleted from the event loop,
    // where no request is half done.
    sink->deleteLater();
    lastEnded_.store(sound_);
}
