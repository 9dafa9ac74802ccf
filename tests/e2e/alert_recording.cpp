// Finding the program's alert in a recording of the sound server, sample for sample.
#include "tests/e2e/alert_recording.h"

#include "qt/wave_image.h"

#include <QFile>
#include <QResource>
#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace {

// The alert's opening: where a recorded playing of it may begin (a tenth of a second).
constexpr std::size_t kOpeningFrames = 4410;
// Frames compared at once to recognise a stretch of the alert.
constexpr std::size_t kKeyFrames = 16;

std::vector<TFrame> FramesOf(QByteArrayView bytes) {
    std::vector<TFrame> frames(static_cast<std::size_t>(bytes.size()) / sizeof(TFrame));
    std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof(TFrame));
    return frames;
}

} // namespace

std::vector<TFrame> ProgramAlert() {
    const QByteArray image = QResource(QStringLiteral(":/WAV/AUDIO1")).uncompressedData();
    const std::optional<TWaveImage> wave = ParseWaveImage(image);
    if (!wave) {
        return {};
    }
    std::vector<TFrame> frames = FramesOf(wave->Samples);
    const auto sounding = [](TFrame frame) { return frame != 0; };
    const auto last = std::find_if(frames.rbegin(), frames.rend(), sounding).base();
    frames.erase(last, frames.end());
    frames.erase(frames.begin(), std::find_if(frames.begin(), frames.end(), sounding));
    return frames;
}

std::vector<TFrame> RecordedFrames(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? FramesOf(file.readAll()) : std::vector<TFrame>{};
}

// Every place where the recording plays the alert from its beginning. The sound server mixes a new sound into
// what it has already handed to the recording, so a recorded playing may lack the alert's first milliseconds: a
// playing is recognised by any stretch of the alert's opening.
std::vector<TPlaying> FindPlayings(const std::vector<TFrame>& recording, const std::vector<TFrame>& alert) {
    std::vector<TPlaying> playings;
    if (alert.size() < kOpeningFrames + kKeyFrames) {
        return playings;
    }
    const auto keyAt = [](const std::vector<TFrame>& frames, std::size_t at) {
        return std::string(reinterpret_cast<const char*>(frames.data() + at), kKeyFrames * sizeof(TFrame));
    };
    std::unordered_map<std::string, std::size_t> opening;
    for (std::size_t at = 0; at < kOpeningFrames; ++at) {
        opening.emplace(keyAt(alert, at), at);
    }
    std::size_t at = 0;
    while (at + kKeyFrames <= recording.size()) {
        const auto found = recording[at] == 0 ? opening.end() : opening.find(keyAt(recording, at));
        if (found == opening.end()) {
            ++at;
            continue;
        }
        const std::size_t skipped = found->second;
        const auto [inAlert, inRecording] =
            std::mismatch(alert.begin() + static_cast<std::ptrdiff_t>(skipped), alert.end(),
                          recording.begin() + static_cast<std::ptrdiff_t>(at), recording.end());
        const auto followed = static_cast<std::size_t>(inRecording - recording.begin()) - at;
        playings.push_back({static_cast<double>(at - std::min(at, skipped)) / kFramesPerSecond,
                            static_cast<double>(skipped + followed) / kFramesPerSecond, inAlert == alert.end()});
        at += std::max<std::size_t>(followed, 1);
    }
    return playings;
}

bool SilentFrom(const std::vector<TFrame>& recording, double from) {
    const auto first = std::min(recording.size(), static_cast<std::size_t>(from * kFramesPerSecond));
    return std::all_of(recording.begin() + static_cast<std::ptrdiff_t>(first), recording.end(),
                       [](TFrame frame) { return frame == 0; });
}

std::string Describe(const std::vector<TPlaying>& playings) {
    std::string text;
    for (const TPlaying& playing : playings) {
        text += "at " + std::to_string(playing.At) + " s for " + std::to_string(playing.Length) + " s" +
                (playing.Whole ? " (whole)" : " (cut)") + "; ";
    }
    return playings.empty() ? "no alert" : text;
}
