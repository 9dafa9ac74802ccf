// A RIFF WAVE file of 16-bit stereo PCM at 44.1 kHz, followed by the metadata chunks an audio editor leaves.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

namespace varnolite::assetgen {

// Texts stored in the metadata; each must fit its field.
struct TWaveLabels {
    std::string CueLabel;      // the one cue point's label (8 characters keep the chunk sizes fixed)
    std::string Description;   // broadcast-wave description
    std::string Originator;    // broadcast-wave originator
    std::string Reference;     // broadcast-wave originator reference
    std::string Date;          // "yyyy-mm-dd"
    std::string Time;          // "hh:mm:ss"
    std::string CodingHistory; // broadcast-wave coding history, NUL-padded to its fixed length
};

// Playback stops at the end of the data chunk, so the chunks after it are ignored by players.
class TWaveFile {
public:
    static constexpr int kChannels = 2;
    static constexpr int kSampleRate = 44100;

    // samples: interleaved left, right.
    TWaveFile(std::vector<std::int16_t> samples, TWaveLabels labels);

    QByteArray Encode() const;

private:
    QByteArray FormatChunk() const;
    QByteArray DataChunk() const;
    QByteArray PeakEnvelopeChunk() const;
    QByteArray CueChunk() const;
    QByteArray LabelListChunk() const;
    QByteArray BroadcastChunk() const;
    std::size_t Frames() const { return samples_.size() / kChannels; }

    std::vector<std::int16_t> samples_;
    TWaveLabels labels_;
};

} // namespace varnolite::assetgen
