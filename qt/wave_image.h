// Reads a WAV file image held in memory: its sample format and where its samples lie.
#pragma once

#include <QAudioFormat>
#include <QByteArrayView>
#include <optional>

// The playable part of a WAV image.
struct TWaveImage {
    QAudioFormat Format;
    QByteArrayView Samples; // points into the image it was read from
};

// Finds the format and data chunks of a RIFF WAVE image; other chunks are skipped. No value for an image that is
// not a WAVE file or whose sample format cannot be played (PCM of 8, 16 or 32 bits, or 32-bit float, are).
std::optional<TWaveImage> ParseWaveImage(QByteArrayView image);
