// Reads a WAV file image held in memory: its sample format and where its samples lie.
#pragma once

#include <QByteArrayView>
#include <optional>

// How a sample is stored: unsigned 8 bits, signed 16 or 32 bits, or 32-bit float, little-endian as in the file.
enum class TSampleEncoding { UInt8, Int16, Int32, Float };

// The sample format of a WAV image.
struct TWaveFormat {
    int SampleRate = 0;
    int Channels = 0;
    TSampleEncoding Encoding = TSampleEncoding::Int16;

    bool operator==(const TWaveFormat&) const = default;
};

// The playable part of a WAV image.
struct TWaveImage {
    TWaveFormat Format;
    QByteArrayView Samples; // points into the image it was read from
};

// Finds the format and data chunks of a RIFF WAVE image; other chunks are skipped. No value for an image that is
// not a WAVE file or whose sample format cannot be played (PCM of 8, 16 or 32 bits, or 32-bit float, are).
std::optional<TWaveImage> ParseWaveImage(QByteArrayView image);
