// Plays the alert sound that the program carries among its own resources.
#include "shell/resource_alert_player.h"

#include "shell/wave_image.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QResource>

// The type comes first in the path: name "A" with type "B" gives ":/B/A".
TResourceAlertPlayer::TResourceAlertPlayer(const QString& name, const QString& type)
    : resourcePath_(QStringLiteral(":/%1/%2").arg(type, name)) {}

TResourceAlertPlayer::~TResourceAlertPlayer() {
    Stop();
}

void TResourceAlertPlayer::Play() {
    // The old sink must let go of its buffers before they are replaced below.
    Stop();
    const QResource resource(resourcePath_);
    if (!resource.isValid()) {
        return;
    }
    // Kept in a member because playback goes on after Play has returned.
    waveImage_ = resource.uncompressedData();
    const std::optional<TWaveImage> wave = ParseWaveImage(waveImage_);
    if (!wave) {
        return;
    }
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) {
        return;
    }
    // fromRawData copies nothing, so samples_ is valid only while the bytes it points at are.
    samples_ = QByteArray::fromRawData(wave->Samples.data(), wave->Samples.size());
    source_ = std::make_unique<QBuffer>(&samples_);
    source_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(output, wave->Format);
    // Give the output back once the sound has run out.
    QObject::connect(sink_.get(), &QAudioSink::stateChanged, sink_.get(), [this](QAudio::State state) {
        // Stopping changes the state again, but to StoppedState, so this handler does not repeat
        // itself.
        if (state == QAudio::IdleState) {
            sink_->stop();
        }
    });
    sink_->start(source_.get());
}

bool TResourceAlertPlayer::Playing() const {
    return sink_ && sink_->state() == QAudio::ActiveState;
}

// The order follows the dependencies: the sink reads from source_, and source_ reads from
// samples_.
void TResourceAlertPlayer::Stop() {
    if (sink_) {
        sink_->stop();
    }
    sink_.reset();
    source_.reset();
    samples_.clear();
    waveImage_.clear();
}
