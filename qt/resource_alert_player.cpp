// Plays the alert sound that the program carries among its own resources.
#include "qt/resource_alert_player.h"

#include "qt/alert_output.h"
#include "qt/wave_image.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QResource>

TResourceAlertPlayer::TResourceAlertPlayer(const QString& name, const QString& type)
    : resourcePath_(QStringLiteral(":/%1/%2").arg(type, name)) {
    thread_.setObjectName(QStringLiteral("alert sound"));
}

TResourceAlertPlayer::~TResourceAlertPlayer() {
    // The output and its audio device are deleted on their own thread as it ends.
    thread_.quit();
    thread_.wait();
}

void TResourceAlertPlayer::Play() {
    const QResource resource(resourcePath_);
    if (!resource.isValid()) {
        return;
    }
    const QByteArray image = resource.uncompressedData();
    const std::optional<TWaveImage> wave = ParseWaveImage(image);
    if (!wave) {
        return;
    }
    // Asked here rather than on the player's thread, so that the audio backend is set up by the program's main
    // thread, whose objects live as long as the program.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        return;
    }
    StartThread();
    const std::uint64_t sound = ++sounds_;
    QMetaObject::invokeMethod(
        output_,
        [output = output_, device, format = wave->Format, samples = wave->Samples.toByteArray(), sound] {
            output->Play(device, format, samples, sound);
        },
        Qt::QueuedConnection);
}

bool TResourceAlertPlayer::Playing() const {
    return output_ && output_->LastEnded() < sounds_;
}

void TResourceAlertPlayer::StartThread() {
    if (output_) {
        return;
    }
    output_ = new TAlertOutput;
    output_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, output_, &QObject::deleteLater);
    thread_.start();
}
