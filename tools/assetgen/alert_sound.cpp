// The alert sound: a short rising chime of bell-like notes, spread across the two channels, then silence.
#include "tools/assetgen/alert_sound.h"

#include "tools/assetgen/wave_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace varnolite::assetgen {

namespace {

constexpr double kRate = TWaveFile::kSampleRate;
// Whole frame counts, free of floating-point rounding: 6.0 s and 3.7 s at 44.1 kHz.
constexpr std::size_t kTotalFrames = 6 * TWaveFile::kSampleRate;
constexpr std::size_t kSoundFrames = 37 * TWaveFile::kSampleRate / 10;
constexpr double kFadeSeconds = 0.7;
constexpr double kAttackSeconds = 0.004;
constexpr double kPeakLevel = 0.8;

// A bell's partials: frequency ratio, level and decay time in seconds. The slightly stretched upper partials
// give the metallic shimmer; the fundamental rings longest.
struct TPartial {
    double Ratio;
    double Level;
    double Decay;
};
constexpr std::array<TPartial, 5> kPartials = {{
    {1.0, 1.0, 1.25},
    {2.0, 0.38, 0.62},
    {3.01, 0.16, 0.38},
    {4.16, 0.10, 0.24},
    {5.43, 0.05, 0.14},
}};

} // namespace

QByteArray TAlertSound::Encode() const {
    TWaveLabels labels;
    labels.CueLabel = "Chime 01";
    labels.Description = "Varnolite signal alert: rising four-note chime";
    labels.Originator = "varnolite-assetgen";
    labels.Reference = "VARNOLITE-ALERT-1";
    labels.Date = "2024-03-01";
    labels.Time = "12:00:00";
    labels.CodingHistory = "A=PCM,F=44100,W=16,M=stereo,T=varnolite-assetgen synthesis\r\n";
    return TWaveFile(Samples(), labels).Encode();
}

std::vector<std::int16_t> TAlertSound::Samples() const {
    std::vector<double> left(kSoundFrames, 0.0);
    std::vector<double> right(kSoundFrames, 0.0);
    // An A major arpeggio rising in quick steps, the notes placed alternately left and right.
    constexpr std::array<TNote, 4> kNotes = {{
        {0.00, 659.26, -0.45, 1.0},
        {0.14, 880.00, 0.35, 0.9},
        {0.28, 1108.73, -0.2, 0.82},
        {0.42, 1318.51, 0.5, 0.95},
    }};
    for (const TNote& note : kNotes) {
        AddNote(left, right, note);
    }
    AddEchoes(left, right);

    // The tail fades to nothing by the end of the sound, so everything after it is exact silence.
    const auto fadeStart = static_cast<std::size_t>((kSoundSeconds - kFadeSeconds) * kRate);
    for (std::size_t frame = fadeStart; frame < kSoundFrames; ++frame) {
        const double progress = static_cast<double>(frame - fadeStart) / static_cast<double>(kSoundFrames - fadeStart);
        const double gain = 0.5 * (1.0 + std::cos(std::numbers::pi * progress));
        left[frame] *= gain;
        right[frame] *= gain;
    }

    double loudest = 0.0;
    for (std::size_t frame = 0; frame < kSoundFrames; ++frame) {
        loudest = std::max({loudest, std::abs(left[frame]), std::abs(right[frame])});
    }
    const double scale = kPeakLevel * 32767.0 / loudest;
    std::vector<std::int16_t> interleaved(kTotalFrames * TWaveFile::kChannels, 0);
    for (std::size_t frame = 0; frame < kSoundFrames; ++frame) {
        interleaved[2 * frame] = static_cast<std::int16_t>(std::lround(left[frame] * scale));
        interleaved[2 * frame + 1] = static_cast<std::int16_t>(std::lround(right[frame] * scale));
    }
    return interleaved;
}

// One bell strike: a soft 4 ms onset, then every partial decaying at its own rate; the right channel is tuned a
// hair higher so the two sides beat gently against each other.
void TAlertSound::AddNote(std::vector<double>& left, std::vector<double>& right, const TNote& note) {
    const double leftGain = note.Level * std::sqrt(0.5 * (1.0 - note.Pan));
    const double rightGain = note.Level * std::sqrt(0.5 * (1.0 + note.Pan));
    const auto first = static_cast<std::size_t>(note.Start * kRate);
    for (std::size_t frame = first; frame < left.size(); ++frame) {
        const double t = static_cast<double>(frame - first) / kRate;
        const double onset = t < kAttackSeconds ? 0.5 * (1.0 - std::cos(std::numbers::pi * t / kAttackSeconds)) : 1.0;
        double leftValue = 0.0;
        double rightValue = 0.0;
        for (const TPartial& partial : kPartials) {
            const double envelope = partial.Level * std::exp(-t / partial.Decay);
            const double phase = 2.0 * std::numbers::pi * note.Frequency * partial.Ratio * t;
            leftValue += envelope * std::sin(phase);
            rightValue += envelope * std::sin(phase * 1.0012 + 0.3);
        }
        left[frame] += onset * leftGain * leftValue;
        right[frame] += onset * rightGain * rightValue;
    }
}

// Two quiet echoes that cross between the channels give the chime a little room.
void TAlertSound::AddEchoes(std::vector<double>& left, std::vector<double>& right) {
    const std::vector<double> dryLeft = left;
    const std::vector<double> dryRight = right;
    constexpr std::array<std::pair<double, double>, 2> kEchoes = {{{0.19, 0.28}, {0.38, 0.12}}};
    for (const auto& [delaySeconds, level] : kEchoes) {
        const auto delay = static_cast<std::size_t>(delaySeconds * kRate);
        for (std::size_t frame = delay; frame < left.size(); ++frame) {
            left[frame] += level * dryRight[frame - delay];
            right[frame] += level * dryLeft[frame - delay];
        }
    }
}

} // namespace varnolite::assetgen
