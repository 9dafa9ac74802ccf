// The alert sound: a short rising chime of bell-like notes, spread across the two channels, then silence.
#include "alert_sound.h"

#include "wave_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace varnolite::assetgen {

namespace {

constexpr double rate = WaveFile::sampleRate;
// Whole frame counts, free of floating-point rounding: 6.0 s and 3.7 s at 44.1 kHz.
constexpr std::size_t totalFrames = 6 * WaveFile::sampleRate;
constexpr std::size_t soundFrames = 37 * WaveFile::sampleRate / 10;
constexpr double fadeSeconds = 0.7;
constexpr double attackSeconds = 0.004;
constexpr double peakLevel = 0.8;

// A bell's partials: frequency ratio, level and decay time in seconds. The slightly stretched upper partials
// give the metallic shimmer; the fundamental rings longest.
struct Partial {
    double ratio;
    double level;
    double decay;
};
constexpr std::array<Partial, 5> partials = {{
    {1.0, 1.0, 1.25},
    {2.0, 0.38, 0.62},
    {3.01, 0.16, 0.38},
    {4.16, 0.10, 0.24},
    {5.43, 0.05, 0.14},
}};

} // namespace

QByteArray AlertSound::encode() const {
    WaveLabels labels;
    labels.cueLabel = "Chime 01";
    labels.description = "Varnolite signal alert: rising four-note chime";
    labels.originator = "varnolite-assetgen";
    labels.reference = "VARNOLITE-ALERT-1";
    labels.date = "2024-03-01";
    labels.time = "12:00:00";
    labels.codingHistory = "A=PCM,F=44100,W=16,M=stereo,T=varnolite-assetgen synthesis\r\n";
    return WaveFile(samples(), labels).encode();
}

std::vector<std::int16_t> AlertSound::samples() const {
    std::vector<double> left(soundFrames, 0.0);
    std::vector<double> right(soundFrames, 0.0);
    // An A major arpeggio rising in quick steps, the notes placed alternately left and right.
    constexpr std::array<Note, 4> notes = {{
        {0.00, 659.26, -0.45, 1.0},
        {0.14, 880.00, 0.35, 0.9},
        {0.28, 1108.73, -0.2, 0.82},
        {0.42, 1318.51, 0.5, 0.95},
    }};
    for (const Note& note : notes) {
        addNote(left, right, note);
    }
    addEchoes(left, right);

    // The tail fades to nothing by the end of the sound, so everything after it is exact silence.
    const auto fadeStart = static_cast<std::size_t>((soundSeconds - fadeSeconds) * rate);
    for (std::size_t frame = fadeStart; frame < soundFrames; ++frame) {
        const double progress = static_cast<double>(frame - fadeStart) / static_cast<double>(soundFrames - fadeStart);
        const double gain = 0.5 * (1.0 + std::cos(std::numbers::pi * progress));
        left[frame] *= gain;
        right[frame] *= gain;
    }

    double loudest = 0.0;
    for (std::size_t frame = 0; frame < soundFrames; ++frame) {
        loudest = std::max({loudest, std::abs(left[frame]), std::abs(right[frame])});
    }
    const double scale = peakLevel * 32767.0 / loudest;
    std::vector<std::int16_t> interleaved(totalFrames * WaveFile::channels, 0);
    for (std::size_t frame = 0; frame < soundFrames; ++frame) {
        interleaved[2 * frame] = static_cast<std::int16_t>(std::lround(left[frame] * scale));
        interleaved[2 * frame + 1] = static_cast<std::int16_t>(std::lround(right[frame] * scale));
    }
    return interleaved;
}

// One bell strike: a soft 4 ms onset, then every partial decaying at its own rate; the right channel is tuned a
// hair higher so the two sides beat gently against each other.
void AlertSound::addNote(std::vector<double>& left, std::vector<double>& right, const Note& note) {
    const double leftGain = note.level * std::sqrt(0.5 * (1.0 - note.pan));
    const double rightGain = note.level * std::sqrt(0.5 * (1.0 + note.pan));
    const auto first = static_cast<std::size_t>(note.start * rate);
    for (std::size_t frame = first; frame < left.size(); ++frame) {
        const double t = static_cast<double>(frame - first) / rate;
        const double onset = t < attackSeconds ? 0.5 * (1.0 - std::cos(std::numbers::pi * t / attackSeconds)) : 1.0;
        double leftValue = 0.0;
        double rightValue = 0.0;
        for (const Partial& partial : partials) {
            const double envelope = partial.level * std::exp(-t / partial.decay);
            const double phase = 2.0 * std::numbers::pi * note.frequency * partial.ratio * t;
            leftValue += envelope * std::sin(phase);
            rightValue += envelope * std::sin(phase * 1.0012 + 0.3);
        }
        left[frame] += onset * leftGain * leftValue;
        right[frame] += onset * rightGain * rightValue;
    }
}

// Two quiet echoes that cross between the channels give the chime a little room.
void AlertSound::addEchoes(std::vector<double>& left, std::vector<double>& right) {
    const std::vector<double> dryLeft = left;
    const std::vector<double> dryRight = right;
    constexpr std::array<std::pair<double, double>, 2> echoes = {{{0.19, 0.28}, {0.38, 0.12}}};
    for (const auto& [delaySeconds, level] : echoes) {
        const auto delay = static_cast<std::size_t>(delaySeconds * rate);
        for (std::size_t frame = delay; frame < left.size(); ++frame) {
            left[frame] += level * dryRight[frame - delay];
            right[frame] += level * dryLeft[frame - delay];
        }
    }
}

} // namespace varnolite::assetgen
