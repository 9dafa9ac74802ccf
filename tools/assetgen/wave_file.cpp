// A RIFF WAVE file of 16-bit stereo PCM at 44.1 kHz, followed by the metadata chunks an audio editor leaves.
#include "wave_file.h"

#include "little_endian.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace varnolite::assetgen {

namespace {

constexpr int bitsPerSample = 16;
constexpr std::uint32_t peakBlockFrames = 1024;
constexpr std::uint32_t peakOfPeaksUnknown = 0xFFFFFFFF;
constexpr std::size_t peakTimestampLength = 28;
constexpr std::size_t peakReservedLength = 60;
constexpr std::uint32_t peakDataOffset = 128;
constexpr std::size_t codingHistoryLength = 926;
constexpr std::uint32_t cuePointId = 1;

// Text in a fixed-width field, NUL-padded; a text that does not fit is a mistake in the generator.
void putFixedText(QByteArray& out, const std::string& text, std::size_t width) {
    if (text.size() > width) {
        throw std::length_error("text does not fit its WAV field: " + text);
    }
    out.append(text.data(), static_cast<qsizetype>(text.size()));
    out.append(QByteArray(static_cast<qsizetype>(width - text.size()), '\0'));
}

// An id, the payload's size, the payload and the pad byte that keeps chunks on even offsets.
QByteArray chunk(const char* id, const QByteArray& payload) {
    QByteArray out(id, 4);
    appendU32(out, static_cast<std::uint32_t>(payload.size()));
    out.append(payload);
    if (payload.size() % 2 != 0) {
        out.append('\0');
    }
    return out;
}

std::uint16_t magnitude(std::int16_t sample) {
    return static_cast<std::uint16_t>(std::min(std::abs(sample), 32767));
}

} // namespace

WaveFile::WaveFile(std::vector<std::int16_t> samples, WaveLabels labels)
    : samples_(std::move(samples)), labels_(std::move(labels)) {}

QByteArray WaveFile::encode() const {
    QByteArray body("WAVE", 4);
    body.append(formatChunk());
    body.append(dataChunk());
    body.append(peakEnvelopeChunk());
    body.append(cueChunk());
    body.append(labelListChunk());
    body.append(broadcastChunk());
    return chunk("RIFF", body);
}

QByteArray WaveFile::formatChunk() const {
    constexpr int blockAlign = channels * bitsPerSample / 8;
    QByteArray payload;
    appendU16(payload, 1); // PCM
    appendU16(payload, channels);
    appendU32(payload, sampleRate);
    appendU32(payload, sampleRate * blockAlign);
    appendU16(payload, blockAlign);
    appendU16(payload, bitsPerSample);
    return chunk("fmt ", payload);
}

QByteArray WaveFile::dataChunk() const {
    QByteArray payload;
    payload.reserve(static_cast<qsizetype>(samples_.size() * 2));
    for (const std::int16_t sample : samples_) {
        appendU16(payload, static_cast<std::uint16_t>(sample));
    }
    return chunk("data", payload);
}

// The waveform overview: the largest magnitude of each channel in every block of 1024 frames.
QByteArray WaveFile::peakEnvelopeChunk() const {
    const auto blocks = static_cast<std::uint32_t>((frames() + peakBlockFrames - 1) / peakBlockFrames);
    QByteArray peaks;
    std::uint16_t loudest = 0;
    std::uint32_t loudestFrame = peakOfPeaksUnknown;
    for (std::uint32_t block = 0; block < blocks; ++block) {
        const std::size_t first = static_cast<std::size_t>(block) * peakBlockFrames;
        const std::size_t last = std::min(first + peakBlockFrames, frames());
        for (int channel = 0; channel < channels; ++channel) {
            std::uint16_t peak = 0;
            for (std::size_t frame = first; frame < last; ++frame) {
                const std::uint16_t value = magnitude(samples_[frame * channels + static_cast<std::size_t>(channel)]);
                peak = std::max(peak, value);
                if (value > loudest) {
                    loudest = value;
                    loudestFrame = static_cast<std::uint32_t>(frame);
                }
            }
            appendU16(peaks, peak);
        }
    }
    QByteArray payload;
    appendU32(payload, 1); // version
    appendU32(payload, 2); // uint16 peaks
    appendU32(payload, 1); // one point per value: the magnitude
    appendU32(payload, peakBlockFrames);
    appendU32(payload, channels);
    appendU32(payload, blocks);
    appendU32(payload, loudestFrame);
    appendU32(payload, peakDataOffset);
    putFixedText(payload, labels_.date + ":" + labels_.time, peakTimestampLength);
    payload.append(QByteArray(static_cast<qsizetype>(peakReservedLength), '\0'));
    payload.append(peaks);
    return chunk("levl", payload);
}

QByteArray WaveFile::cueChunk() const {
    QByteArray payload;
    appendU32(payload, 1); // one cue point, at the start of the sound
    appendU32(payload, cuePointId);
    appendU32(payload, 0);
    payload.append("data", 4);
    appendU32(payload, 0);
    appendU32(payload, 0);
    appendU32(payload, 0);
    return chunk("cue ", payload);
}

QByteArray WaveFile::labelListChunk() const {
    QByteArray label;
    appendU32(label, cuePointId);
    label.append(labels_.cueLabel.data(), static_cast<qsizetype>(labels_.cueLabel.size()));
    label.append('\0');
    QByteArray payload("adtl", 4);
    payload.append(chunk("labl", label));
    return chunk("LIST", payload);
}

QByteArray WaveFile::broadcastChunk() const {
    QByteArray payload;
    putFixedText(payload, labels_.description, 256);
    putFixedText(payload, labels_.originator, 32);
    putFixedText(payload, labels_.reference, 32);
    putFixedText(payload, labels_.date, 10);
    putFixedText(payload, labels_.time, 8);
    appendU32(payload, 0); // time reference, low and high words
    appendU32(payload, 0);
    appendU16(payload, 1);                   // version 1: the loudness fields stay zero
    payload.append(QByteArray(64, '\0'));    // UMID
    payload.append(QByteArray(5 * 2, '\0')); // loudness values
    payload.append(QByteArray(180, '\0'));   // reserved
    putFixedText(payload, labels_.codingHistory, codingHistoryLength);
    return chunk("bext", payload);
}

} // namespace varnolite::assetgen
