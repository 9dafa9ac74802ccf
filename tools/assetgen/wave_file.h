// A RIFF WAVE file of 16-bit stereo PCM at 44.1 kHz, followed by the metadata chunks an audio editor leaves.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

namespace varnolite::assetgen {

// Texts stored in the metadata; each must fit its field.
struct WaveLabels {
    std::string cueLabel;      // the one cue point's label (8 characters keep the chunk sizes fixed)
    std::string description;   // broadcast-wave description
    std::string originator;    // broadcast-wave originator
    std::string reference;     // broadcast-wave originator reference
    std::string date;          // "yyyy-mm-dd"
    std::string time;          // "hh:mm:ss"
    std::string codingHistory; // broadcast-wave coding history, NUL-padded to its fixed length
};

// Playback stops at the end of the data chunk, so the chunks after it are ignored by players.
class WaveFile {
public:
    static constexpr int channels = 2;
    static constexpr int sampleRate = 44100;

    // samples: interleaved left, right.
    WaveFile(std::vector<std::int16_t> samples, WaveLabels labels);

    QByteArray encode() const;

private:
    QByteArray formatChunk() const;
    QByteArray dataChunk() const;
    QByteArray peakEnvelopeChunk() const;
    QByteArray cueChunk() const;
    QByteArray labelListChunk() const;
    QByteArray broadcastChunk() const;
    std::size_t frames() const { return samples_.size() / channels; }

    std::vector<std::int16_t> samples_;
    WaveLabels labels_;
};

} // namespace varnolite::assetgen
