// Plays the alert sound that the program carries among its own resources.
#pragma once

#include "shell/alert_player.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QAudioSink;
class QBuffer;

// Plays a WAV resource, found by its name and type, from memory on the default audio output. The audio output is
// opened at the first playing, not before.
class TResourceAlertPlayer : public TAlertPlayer {
public:
    TResourceAlertPlayer(const QString& name, const QString& type);
    ~TResourceAlertPlayer() override;
    TResourceAlertPlayer(const TResourceAlertPlayer&) = delete;
    TResourceAlertPlayer& operator=(const TResourceAlertPlayer&) = delete;

    // Reads the resource anew and starts it from the beginning, cutting off a sound still playing.
    void Play() override;

    // Whether a sound was started and has not been cut off or finished.
    bool Playing() const;

private:
    void Stop();

    QString resourcePath_;
    QByteArray waveImage_;
    QByteArray samples_;
    std::unique_ptr<QBuffer> source_;
    std::unique_ptr<QAudioSink> sink_;
};
