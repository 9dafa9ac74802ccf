// Plays the alert sound that the program carries among its own resources.
#include "qt/resource_alert_player.h"

#include "qt/alert_output.h"
#include "qt/wave_image.h"

#include <QResource>

namespace {

// How long the player's end waits for the sound's thread: far more than a healthy sound server needs to let go of
// a stream, and short enough that a stuck one never keeps the program alive after its window closed.
constexpr std::chrono::milliseconds kEndPatience{500};

} // namespace

TResourceAlertPlayer::TResourceAlertPlayer(const QString& name, const QString& type)
    : resourcePath_(QStringLiteral(":/%1/%2").arg(type, name)) {}

TResourceAlertPlayer::~TResourceAlertPlayer() {
    if (output_) {
        output_->End(kEndPatience);
    }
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
    if (!output_) {
        output_ = std::make_shared<TAlertOutput>();
    }
    // A resource stored as it is lies in the program's own image for as long as the program runs: its samples are
    // lent to the output rather than copied. A compressed one was unpacked into `image`, which goes with this call.
    const QByteArray samples = resource.compressionAlgorithm() == QResource::NoCompression
                                   ? QByteArray::fromRawData(wave->Samples.data(), wave->Samples.size())
                                   : wave->Samples.toByteArray();
    output_->Play(wave->Format, samples, ++sounds_);
}

bool TResourceAlertPlayer::Playing() const {
    return output_ && output_->LastEnded() < sounds_;
}
