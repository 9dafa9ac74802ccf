// The alert really plays: the program's sound, recorded from a private sound server while the service changes the
// signal and while it keeps it.
#include "tests/e2e/alert_recording.h"
#include "tests/e2e/e2e_scenario.h"
#include "tests/e2e/pulse_server.h"
#include "tests/e2e/sink_recorder.h"

#include <QDir>
#include <iostream>
#include <memory>

namespace {

// The sound server outlives the program, which the common tear-down ends first, so the program never sees its
// server vanish.
class AlertSoundTest : public E2eScenario {
protected:
    std::unique_ptr<PulseServer> pulse_;
};

// The alert is loudest in its first second and lasts about 3.7 s; between alerts the output is digital silence.
constexpr double kSoundPeak = 0.05;
constexpr double kSilencePeak = 0.002;

// Where a refresh's alert must sound, in seconds around the moment its query reached the service: the query's
// reply, the reading and the start of the sound take a moment.
constexpr double kAlertFrom = -0.5;
constexpr double kAlertTo = 4.0;

} // namespace

TEST_F(AlertSoundTest, plays_when_the_signal_changes_and_only_then) {
    pulse_ = std::make_unique<PulseServer>(artifacts_);
    ASSERT_TRUE(pulse_->start()) << pulse_->error().toStdString();
    SinkRecorder recorder(QDir(artifacts_).filePath("alert.raw"));
    ASSERT_TRUE(recorder.start(PulseServer::monitorSource(),
                               pulse_->clientEnvironment(QProcessEnvironment::systemEnvironment())))
        << recorder.error().toStdString();

    // "NO TRADE" (the label's first text) to CALL, CALL again, then NO TRADE.
    ASSERT_TRUE(startService(
        repliesOptions({kLoginReply, SignalReply("1", "1", "1", "1", "1", "call"),
                        SignalReply("1", "1", "1", "1", "1", "call"), SignalReply("0", "0", "0", "0", "0", "none")})));
    ASSERT_TRUE(startVarnolite(pulse_->clientEnvironment(QProcessEnvironment())));
    QString window;
    ASSERT_TRUE(logInAsDemo(window));

    // Each refresh's query: when the recording was at that moment, and what the alert should do.
    struct Refresh {
        const char* what;
        bool alert;
        double at = 0.0;
    };
    Refresh refreshes[] = {{"first refresh, NO TRADE to CALL", true},
                           {"timed refresh, CALL again", false},
                           {"timed refresh, CALL to NO TRADE", true}};
    for (std::size_t i = 0; i < std::size(refreshes); ++i) {
        ASSERT_TRUE(service_->waitForRequests(i + 2, 20s)) << serviceLog().toStdString();
        refreshes[i].at = recorder.position();
    }
    ASSERT_TRUE(PollUntil([&] { return recorder.position() >= refreshes[2].at + kAlertTo; }, 10s))
        << "the recording stopped growing";
    recorder.stop();

    for (const Refresh& refresh : refreshes) {
        if (refresh.alert) {
            const SoundLevel level = recorder.level(refresh.at + kAlertFrom, refresh.at + kAlertTo);
            std::cout << refresh.what << ": " << level.text().toStdString() << std::endl;
            EXPECT_TRUE(level.measured && level.peak >= kSoundPeak)
                << refresh.what << ": expected the alert (peak at least " << kSoundPeak << ") within " << kAlertFrom
                << ".." << kAlertTo << " s of the query; recorded " << level.text().toStdString();
        } else {
            // From the end of the previous alert to the next query: nothing may sound.
            const SoundLevel level = recorder.level(refresh.at - 8.0, refresh.at + 10.0);
            std::cout << refresh.what << ": " << level.text().toStdString() << std::endl;
            EXPECT_TRUE(level.measured && level.peak <= kSilencePeak)
                << refresh.what << ": expected silence (peak at most " << kSilencePeak << ") from 8 s before to "
                << "10 s after the query; recorded " << level.text().toStdString();
        }
    }
}

TEST_F(AlertSoundTest, whole_alert_sounds_when_a_pair_is_chosen_right_after_it_began) {
    const std::vector<TFrame> alert = ProgramAlert();
    ASSERT_FALSE(alert.empty());
    pulse_ = std::make_unique<PulseServer>(artifacts_);
    ASSERT_TRUE(pulse_->start()) << pulse_->error().toStdString();
    const QString recording = QDir(artifacts_).filePath("alert.raw");
    SinkRecorder recorder(recording);
    ASSERT_TRUE(recorder.start(PulseServer::monitorSource(),
                               pulse_->clientEnvironment(QProcessEnvironment::systemEnvironment())))
        << recorder.error().toStdString();

    // The first refresh turns "NO TRADE" into CALL, so the alert starts as the window comes up.
    ASSERT_TRUE(startService(repliesOptions({kLoginReply, SignalReply("1", "1", "1", "1", "1", "call")})));
    ASSERT_TRUE(startVarnolite(pulse_->clientEnvironment(QProcessEnvironment())));
    QString window;
    ASSERT_TRUE(logInAsDemo(window));
    const double shown = recorder.position();
    // Choosing another pair holds the program's thread for the notice's two seconds.
    ASSERT_TRUE(desktop_->clickAt(window, QPoint(700, 72)));
    ASSERT_TRUE(desktop_->pressKey("Down"));
    ASSERT_TRUE(desktop_->pressKey("Return"));
    const double chosen = recorder.position();
    ASSERT_TRUE(PollUntil([&] { return recorder.position() >= shown + 6.0; }, 20s)) << "the recording stopped growing";
    recorder.stop();

    const std::vector<TPlaying> playings = FindPlayings(RecordedFrames(recording), alert);
    std::cout << "window shown at " << shown << " s, pair chosen by " << chosen << " s; " << Describe(playings)
              << std::endl;
    ASSERT_EQ(playings.size(), 1u) << Describe(playings);
    EXPECT_TRUE(playings[0].Whole) << Describe(playings);
    EXPECT_LT(playings[0].At, chosen) << "the pair was chosen only after the alert had begun: " << Describe(playings);
}
