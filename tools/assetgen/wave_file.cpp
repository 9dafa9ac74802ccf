// A RIFF WAVE file of 16-bit stereo PCM at 44.1 kHz, followed by the metadata chunks an audio editor leaves.
#include "tools/assetgen/wave_file.h"

#include "tools/assetgen/little_endian.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace varnolite::assetgen {

namespace {

constexpr int kBitsPerSample = 16;
constexpr std::uint32_t kPeakBlockFrames = 1024;
constexpr std::uint32_t kPeakOfPeaksUnknown = 0xFFFFFFFF;
constexpr std::size_t kPeakTimestampLength = 28;
constexpr std::size_t kPeakReservedLength = 60;
constexpr std::uint32_t kPeakDataOffset = 128;
constexpr std::size_t kCodingHistoryLength = 926;
constexpr std::uint32_t kCuePointId = 1;

// Text in a fixed-width field, NUL-padded; a text that does not fit is a mistake in the generator.
void PutFixedText(QByteArray& out, const std::string& text, std::size_t width) {
    if (text.size() > width) {
        throw std::length_error("text does not fit its WAV field: " + text);
    }
    out.append(text.data(), static_cast<qsizetype>(text.size()));
    out.append(QByteArray(static_cast<qsizetype>(width - text.size()), '\0'));
}

// An id, the payload's size, the payload and the pad byte that keeps chunks on even offsets.
QByteArray Chunk(const char* id, const QByteArray& payload) {
    QByteArray out(id, 4);
    AppendU32(out, static_cast<std::uint32_t>(payload.size()));
    out.append(payload);
    if (payload.size() % 2 != 0) {
        out.append('\0');
    }
    return out;
}

std::uint16_t Magnitude(std::int16_t sample) {
    return static_cast<std::uint16_t>(std::min(std::abs(sample), 32767));
}

} // namespace

TWaveFile::TWaveFile(std::vector<std::int16_t> samples, TWaveLabels labels)
    : samples_(std::move(samples)), labels_(std::move(labels)) {}

QByteArray TWaveFile::Encode() const {
    QByteArray body("WAVE", 4);
    body.append(FormatChunk());
    body.append(DataChunk());
    body.append(PeakEnvelopeChunk());
    body.append(CueChunk());
    body.append(LabelListChunk());
    body.append(BroadcastChunk());
    return Chunk("RIFF", body);
}

QByteArray TWaveFile::FormatChunk() const {
    constexpr int kBlockAlign = kChannels * kBitsPerSample / 8;
    QByteArray payload;
    AppendU16(payload, 1); // PCM
    AppendU16(payload, kChannels);
    AppendU32(payload, kSampleRate);
    AppendU32(payload, kSampleRate * kBlockAlign);
    AppendU16(payload, kBlockAlign);
    AppendU16(payload, kBitsPerSample);
    return Chunk("fmt ", payload);
}

QByteArray TWaveFile::DataChunk() const {
    QByteArray payload;
    payload.reserve(static_cast<qsizetype>(samples_.size() * 2));
    for (const std::int16_t sample : samples_) {
        AppendU16(payload, static_cast<std::uint16_t>(sample));
    }
    return Chunk("data", payload);
}

// The waveform overview: the largest magnitude of each channel in every block of 1024 frames.
QByteArray TWaveFile::PeakEnvelopeChunk() const {
    const auto blocks = static_cast<std::uint32_t>((Frames() + kPeakBlockFrames - 1) / kPeakBlockFrames);
    QByteArray peaks;
    std::uint16_t loudest = 0;
    std::uint32_t loudestFrame = kPeakOfPeaksUnknown;
    for (std::uint32_t block = 0; block < blocks; ++block) {
        const std::size_t first = static_cast<std::size_t>(block) * kPeakBlockFrames;
        const std::size_t last = std::min(first + kPeakBlockFrames, Frames());
        for (int channel = 0; channel < kChannels; ++channel) {
            std::uint16_t peak = 0;
            for (std::size_t frame = first; frame < last; ++frame) {
                const std::uint16_t value = Magnitude(samples_[frame * kChannels + static_cast<std::size_t>(channel)]);
                peak = std::max(peak, value);
                if (value > loudest) {
                    loudest = value;
                    loudestFrame = static_cast<std::uint32_t>(frame);
                }
            }
            AppendU16(peaks, peak);
        }
    }
    QByteArray payload;
    AppendU32(payload, 1); // version
    AppendU32(payload, 2); // uint16 peaks
    AppendU32(payload, 1); // one point per value: the magnitude
    AppendU32(payload, kPeakBlockFrames);
    AppendU32(payload, kChannels);
    AppendU32(payload, blocks);
    AppendU32(payload, loudestFrame);
    AppendU32(payload, kPeakDataOffset);
    PutFixedText(payload, labels_.Date + ":" + labels_.Time, kPeakTimestampLength);
    payload.append(QByteArray(static_cast<qsizetype>(kPeakReservedLength), '\0'));
    payload.append(peaks);
    return Chunk("levl", payload);
}

QByteArray TWaveFile::CueChunk() const {
    QByteArray payload;
    AppendU32(payload, 1); // one cue point, at the start of the sound
    AppendU32(payload, kCuePointId);
    AppendU32(payload, 0);
    payload.append("data", 4);
    AppendU32(payload, 0);
    AppendU32(payload, 0);
    AppendU32(payload, 0);
    return Chunk("cue ", payload);
}

QByteArray TWaveFile::LabelListChunk() const {
    QByteArray label;
    AppendU32(label, kCuePointId);
    label.append(labels_.CueLabel.data(), static_cast<qsizetype>(labels_.CueLabel.size()));
    label.append('\0');
    QByteArray payload("adtl", 4);
    payload.append(Chunk("labl", label));
    return Chunk("LIST", payload);
}

QByteArray TWaveFile::BroadcastChunk() const {
    QByteArray payload;
    PutFixedText(payload, labels_.Description, 256);
    PutFixedText(payload, labels_.Originator, 32);
    PutFixedText(payload, labels_.Reference, 32);
    PutFixedText(payload, labels_.Date, 10);
    PutFixedText(payload, labels_.Time, 8);
    AppendU32(payload, 0); // time reference, low and high words
    AppendU32(payload, 0);
    AppendU16(payload, 1);                   // version 1: the loudness fields stay zero
    payload.append(QByteArray(64, '\0'));    // UMID
    payload.append(QByteArray(5 * 2, '\0')); // loudness values
    payload.append(QByteArray(180, '\0'));   // reserved
    PutFixedText(payload, labels_.CodingHistory, kCodingHistoryLength);
    return Chunk("bext", payload);
}

} // namespace varnolite::assetgen
