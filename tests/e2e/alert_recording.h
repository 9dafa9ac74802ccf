// Finding the program's alert in a recording of the sound server, sample for sample.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

// One stereo frame of two 16-bit samples, compared whole: the null sink passes the samples through unchanged.
using TFrame = std::uint32_t;

inline constexpr double kFramesPerSecond = 44100.0;

// The alert's frames from the program's resource, from its first sounding frame to its last; empty when it cannot
// be read.
std::vector<TFrame> ProgramAlert();

// The frames of a raw recording (16-bit stereo, 44.1 kHz).
std::vector<TFrame> RecordedFrames(const QString& path);

// One playing of the alert found in a recording: where it began and how long the recording followed the alert sample
// for sample, across the dropouts of a sound server that ran late.
struct TPlaying {
    double At = 0.0;
    double Length = 0.0;
    bool Whole = false; // it followed the alert to its last sounding frame
    int Dropouts = 0;   // gaps or skips of at most half a second after which the alert went on
};

// Every place where the recording plays the alert from its beginning.
std::vector<TPlaying> FindPlayings(const std::vector<TFrame>& recording, const std::vector<TFrame>& alert);

// Whether every frame from `from` seconds to the end of the recording is silent.
bool SilentFrom(const std::vector<TFrame>& recording, double from);

// The playings for failure messages and reports.
std::string Describe(const std::vector<TPlaying>& playings);
