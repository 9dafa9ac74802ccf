// Finding the program's alert in a recording of the sound server, sample for sample.
#include "tests/e2e/alert_recording.h"

#include "qt/wave_image.h"

#include <QFile>
#include <QResource>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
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

namespace {

// Where a sound server that ran late left a gap in a playing, or dropped what came too late, the playing goes on
// within this much of the recording and of the alert (a half second: far more than a late server's gap, far less
// than a sound that waits for a blocked program).
constexpr std::size_t kLongestDropoutFrames = 22050;

using TKey = std::string_view;

TKey KeyAt(const std::vector<TFrame>& frames, std::size_t at) {
    return {reinterpret_cast<const char*>(frames.data() + at), kKeyFrames * sizeof(TFrame)};
}

// Where each stretch of the alert lies in it.
class TAlertStretches {
public:
    explicit TAlertStretches(const std::vector<TFrame>& alert) {
        for (std::size_t at = 0; at + kKeyFrames <= alert.size(); ++at) {
            at_.emplace(KeyAt(alert, at), at);
        }
    }

    // A place in the alert from `from` to `to` that plays what the recording plays at `at`.
    std::optional<std::size_t> Find(const std::vector<TFrame>& recording, std::size_t at, std::size_t from,
                                    std::size_t to) const {
        if (recording[at] == 0) {
            return std::nullopt;
        }
        const auto [first, last] = at_.equal_range(KeyAt(recording, at));
        for (auto found = first; found != last; ++found) {
            if (found->second >= from && found->second <= to) {
                return found->second;
            }
        }
        return std::nullopt;
    }

private:
    std::unordered_multimap<TKey, std::size_t> at_;
};

struct TPlace {
    std::size_t InRecording = 0;
    std::size_t InAlert = 0;
};

// How far the recording follows the alert, sample for sample, from a place where both agree.
TPlace Follow(const std::vector<TFrame>& recording, const std::vector<TFrame>& alert, TPlace from) {
    const auto [inAlert, inRecording] =
        std::mismatch(alert.begin() + static_cast<std::ptrdiff_t>(from.InAlert), alert.end(),
                      recording.begin() + static_cast<std::ptrdiff_t>(from.InRecording), recording.end());
    return {static_cast<std::size_t>(inRecording - recording.begin()),
            static_cast<std::size_t>(inAlert - alert.begin())};
}

// Where the alert goes on after the recording stopped following it, if it does so within a dropout.
std::optional<TPlace> Resumed(const std::vector<TFrame>& recording, const TAlertStretches& stretches, TPlace stopped) {
    const std::size_t last = std::min(stopped.InRecording + kLongestDropoutFrames, recording.size());
    for (std::size_t at = stopped.InRecording; at + kKeyFrames <= last; ++at) {
        if (const auto inAlert =
                stretches.Find(recording, at, stopped.InAlert, stopped.InAlert + kLongestDropoutFrames)) {
            return TPlace{at, *inAlert};
        }
    }
    return std::nullopt;
}

} // namespace

// Every place where the recording plays the alert from its beginning. The sound server mixes a new sound into
// what it has already handed to the recording, so a recorded playing may lack the alert's first milliseconds: a
// playing is recognised by any stretch of the alert's opening. A server that runs late (the machine is busy) leaves
// short gaps or drops a few milliseconds: the playing goes on after such a dropout, and is whole if it reaches the
// alert's end. A new playing starts the alert again from its opening.
std::vector<TPlaying> FindPlayings(const std::vector<TFrame>& recording, const std::vector<TFrame>& alert) {
    std::vector<TPlaying> playings;
    if (alert.size() < kOpeningFrames + kKeyFrames) {
        return playings;
    }
    const TAlertStretches stretches(alert);
    std::size_t at = 0;
    while (at + kKeyFrames <= recording.size()) {
        const std::optional<std::size_t> opening = stretches.Find(recording, at, 0, kOpeningFrames - 1);
        if (!opening) {
            ++at;
            continue;
        }
        TPlace reached = Follow(recording, alert, {at, *opening});
        int dropouts = 0;
        while (reached.InAlert < alert.size()) {
            const std::optional<TPlace> resumed = Resumed(recording, stretches, reached);
            if (!resumed) {
                break;
            }
            reached = Follow(recording, alert, *resumed);
            ++dropouts;
        }
        const std::size_t began = at - std::min(at, *opening);
        playings.push_back({static_cast<double>(began) / kFramesPerSecond,
                            static_cast<double>(reached.InRecording - began) / kFramesPerSecond,
                            reached.InAlert == alert.size(), dropouts});
        at = std::max(reached.InRecording, at + 1);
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
        text += "at " + std::to_string(playing.At) + " s for " + std::to_string(playing.Length) + " s (" +
                (playing.Whole ? "whole" : "cut") +
                (playing.Dropouts > 0 ? ", " + std::to_string(playing.Dropouts) + " dropouts" : std::string()) + "); ";
    }
    return playings.empty() ? "no alert" : text;
}
