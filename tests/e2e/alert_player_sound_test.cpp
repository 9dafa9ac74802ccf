// The alert player against a real sound server: the whole alert sounds whatever the calling thread does meanwhile,
// a new alert cuts the old one off, and starting one never runs the caller's event loop.
#include "polling.h"
#include "pulse_server.h"
#include "shell/resource_alert_player.h"
#include "shell/wave_image.h"
#include "sink_recorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QResource>
#include <QThread>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr double kFramesPerSecond = 44100.0;
// The alert's opening: where a recorded playing of it may begin (a tenth of a second).
constexpr std::size_t kOpeningFrames = 4410;
// Frames compared at once to recognise a stretch of the alert.
constexpr std::size_t kKeyFrames = 16;

// One stereo frame of two 16-bit samples, compared whole: the null sink passes the samples through unchanged.
using TFrame = std::uint32_t;

std::vector<TFrame> FramesOf(QByteArrayView bytes) {
    std::vector<TFrame> frames(static_cast<std::size_t>(bytes.size()) / sizeof(TFrame));
    std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof(TFrame));
    return frames;
}

// The alert's frames from the program's resource, from its first sounding frame to its last.
std::vector<TFrame> AlertSound() {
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

std::vector<TFrame> Recording(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? FramesOf(file.readAll()) : std::vector<TFrame>{};
}

// One playing of the alert found in a recording: where it began and how long it followed the alert sample for sample.
struct TPlaying {
    double At = 0.0;
    double Length = 0.0;
    bool Whole = false; // it followed the alert to its last sounding frame
};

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

// Whether every frame from `from` seconds to the end of the recording is silent.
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

// Collects the warnings that Qt and the player write while a test runs.
QStringList* collectedWarnings = nullptr;

void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && collectedWarnings) {
        collectedWarnings->append(message);
    }
}

// One private sound server for the whole program: Qt's audio backend connects to its server once per process.
class AlertPlayerSound : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        workDir_ = new QString(QDir(E2E_ARTIFACTS_DIR).filePath("AlertPlayerSound"));
        QDir().mkpath(*workDir_);
        pulse_ = new PulseServer(*workDir_);
        if (!pulse_->start()) {
            return;
        }
        const QProcessEnvironment client = pulse_->clientEnvironment(QProcessEnvironment());
        for (const QString& name : client.keys()) {
            qputenv(name.toLocal8Bit().constData(), client.value(name).toLocal8Bit());
        }
    }

    static void TearDownTestSuite() {
        delete pulse_;
        delete workDir_;
        pulse_ = nullptr;
        workDir_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(pulse_->error().isEmpty()) << pulse_->error().toStdString();
        const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        recordingPath_ = QDir(*workDir_).filePath(name + ".raw");
        recorder_ = std::make_unique<SinkRecorder>(recordingPath_);
        ASSERT_TRUE(recorder_->start(PulseServer::monitorSource(),
                                     pulse_->clientEnvironment(QProcessEnvironment::systemEnvironment())))
            << recorder_->error().toStdString();
        collectedWarnings = &warnings_;
        previousHandler_ = qInstallMessageHandler(CollectWarnings);
    }

    void TearDown() override {
        qInstallMessageHandler(previousHandler_);
        collectedWarnings = nullptr;
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join('\n').toStdString();
    }

    // Records until `seconds` past `from`, then stops and reads the recording.
    std::vector<TFrame> RecordUntil(double from, double seconds) {
        EXPECT_TRUE(PollUntil([&] { return recorder_->position() >= from + seconds; }, 30s))
            << "the recording stopped growing";
        recorder_->stop();
        return Recording(recordingPath_);
    }

    static QString* workDir_;
    static PulseServer* pulse_;
    QString recordingPath_;
    std::unique_ptr<SinkRecorder> recorder_;
    QStringList warnings_;
    QtMessageHandler previousHandler_ = nullptr;
};

QString* AlertPlayerSound::workDir_ = nullptr;
PulseServer* AlertPlayerSound::pulse_ = nullptr;

TEST_F(AlertPlayerSound, whole_alert_sounds_while_the_calling_thread_is_blocked) {
    const std::vector<TFrame> alert = AlertSound();
    ASSERT_GE(alert.size(), kOpeningFrames + kKeyFrames);
    TResourceAlertPlayer player(QStringLiteral("AUDIO1"), QStringLiteral("WAV"));

    const double start = recorder_->position();
    player.Play();
    // As the pair notice's pause holds the thread right after a refresh started the alert.
    QThread::msleep(2000);
    const std::vector<TPlaying> playings = FindPlayings(RecordUntil(start, 8.0), alert);

    std::cout << "alert " << static_cast<double>(alert.size()) / kFramesPerSecond
              << " s; recorded with the caller blocked for 2 s: " << Describe(playings) << "started "
              << (playings.empty() ? 0.0 : playings[0].At - start) << " s after the call" << std::endl;
    ASSERT_EQ(playings.size(), 1u) << Describe(playings);
    EXPECT_TRUE(playings[0].Whole) << Describe(playings);
    EXPECT_GE(playings[0].At, start) << "the alert sounded before it was started";
}

TEST_F(AlertPlayerSound, second_alert_cuts_off_the_first_and_sounds_whole) {
    const std::vector<TFrame> alert = AlertSound();
    ASSERT_GE(alert.size(), kOpeningFrames + kKeyFrames);
    TResourceAlertPlayer player(QStringLiteral("AUDIO1"), QStringLiteral("WAV"));

    const double start = recorder_->position();
    player.Play();
    QThread::msleep(1000);
    player.Play();
    QThread::msleep(2000);
    const std::vector<TFrame> recording = RecordUntil(start, 9.0);
    const std::vector<TPlaying> playings = FindPlayings(recording, alert);

    std::cout << "second alert 1 s after the first: " << Describe(playings) << std::endl;
    ASSERT_EQ(playings.size(), 2u) << Describe(playings);
    EXPECT_FALSE(playings[0].Whole) << Describe(playings);
    // The first is heard until the second begins, and the second begins about when it was started.
    EXPECT_LE(playings[0].At + playings[0].Length, playings[1].At) << Describe(playings);
    EXPECT_GT(playings[1].At - playings[0].At, 0.5) << Describe(playings);
    EXPECT_TRUE(playings[1].Whole) << Describe(playings);
    // Nothing of the first comes back after the second.
    EXPECT_TRUE(SilentFrom(recording, playings[1].At + playings[1].Length)) << Describe(playings);
}

TEST_F(AlertPlayerSound, starting_runs_no_event_loop_on_the_calling_thread) {
    TResourceAlertPlayer player(QStringLiteral("AUDIO1"), QStringLiteral("WAV"));
    bool handled = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { handled = true; }, Qt::QueuedConnection);

    // The second start replaces the output the first one opened.
    player.Play();
    player.Play();
    QThread::msleep(500);
    player.Play();

    EXPECT_FALSE(handled) << "waiting work of the calling thread ran inside the alert's start";
    QCoreApplication::processEvents();
    EXPECT_TRUE(handled);
    RecordUntil(recorder_->position(), 0.5);
}

TEST_F(AlertPlayerSound, player_gone_while_sounding_leaves_silence) {
    const std::vector<TFrame> alert = AlertSound();
    double gone = 0.0;
    {
        TResourceAlertPlayer player(QStringLiteral("AUDIO1"), QStringLiteral("WAV"));
        player.Play();
        QThread::msleep(700);
        gone = recorder_->position();
    }
    const std::vector<TFrame> recording = RecordUntil(gone, 4.0);
    const std::vector<TPlaying> playings = FindPlayings(recording, alert);

    ASSERT_EQ(playings.size(), 1u) << Describe(playings);
    EXPECT_FALSE(playings[0].Whole) << Describe(playings);
    // The sound server still plays what it was handed before the player ended.
    EXPECT_TRUE(SilentFrom(recording, gone + 1.0)) << Describe(playings);
}

} // namespace
