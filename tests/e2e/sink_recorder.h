// Recording what the sound server plays, and measuring how loud stretches of the recording are.
#pragma once

#include "tests/e2e/owned_process.h"

#include <QProcessEnvironment>
#include <QString>

// How loud one stretch of a recording is, as fractions of full scale.
struct SoundLevel {
    bool measured = false;
    double rms = 0.0;
    double peak = 0.0;
    QString text() const;
};

// Records a source of the sound server to a raw file (16-bit stereo, 44.1 kHz) as it happens, so that a position
// in the file is a moment in time.
class SinkRecorder {
public:
    // Writes the recording to `path`.
    explicit SinkRecorder(QString path);

    // Starts recording `source` of the server that `environment` names; waits until the first samples arrive.
    bool start(const QString& source, const QProcessEnvironment& environment);

    // Seconds recorded so far: the recording's position now.
    double position() const;

    // Stops recording.
    void stop();

    // The level of the recording between two positions, measured with sox.
    SoundLevel level(double from, double to) const;

    QString error() const;

private:
    QString path_;
    QString error_;
    OwnedProcess recorder_{"parec"};
};
