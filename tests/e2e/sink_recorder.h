// Recording what the sound server plays, and measuring how loud stretches of the recording are.
#pragma once

#include "tests/e2e/owned_process.h"

#include <QProcessEnvironment>
#include <QString>

// How loud one stretch of a recording is, as fractions of full scale.
struct TSoundLevel {
    bool Measured = false;
    double Rms = 0.0;
    double Peak = 0.0;
    QString Text() const;
};

// Records a source of the sound server to a raw file (16-bit stereo, 44.1 kHz) as it happens, so that a position
// in the file is a moment in time.
class TSinkRecorder {
public:
    // Writes the recording to `path`.
    explicit TSinkRecorder(QString path);

    // Starts recording `source` of the server that `environment` names; waits until the first samples arrive.
    bool Start(const QString& source, const QProcessEnvironment& environment);

    // Seconds recorded so far: the recording's position now, give or take the recording's latency.
    double Position() const;

    // How far Position may stand from the moment it is asked at: the server hands the samples over in blocks of
    // this length, so a sound may land up to this far on either side of where the clock says.
    static constexpr double kLatencySeconds = 0.02;

    // Stops recording.
    void Stop();

    // The level of the recording between two positions, measured with sox.
    TSoundLevel Level(double from, double to) const;

    QString Error() const;

private:
    QString path_;
    QString error_;
    TOwnedProcess recorder_{"parec"};
};
