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
class AlertSoundTest : public TE2eScenario {
protected:
    std::unique_ptr<TPulseServer> pulse_;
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
    pulse_ = std::make_unique<TPulseServer>(artifacts_);
    ASSERT_TRUE(pulse_->Start()) << pulse_->Error().toStdString();
    TSinkRecorder recorder(QDir(artifacts_).filePath("alert.raw"));
    ASSERT_TRUE(recorder.Start(TPulseServer::MonitorSource(),
                               pulse_->ClientEnvironment(QProcessEnvironment::systemEnvironment())))
        << recorder.Error().toStdString();

    // "NO TRADE" (the label's first text) to CALL, CALL again, then NO TRADE.
    ASSERT_TRUE(StartService(
        RepliesOptions({kLoginReply, SignalReply("1", "1", "1", "1", "1", "call"),
                        SignalReply("1", "1", "1", "1", "1", "call"), SignalReply("0", "0", "0", "0", "0", "none")})));
    ASSERT_TRUE(StartVarnolite(pulse_->ClientEnvironment(QProcessEnvironment())));
    QString window;
    ASSERT_TRUE(LogInAsDemo(window));

    // Each refresh's query: when the recording was at that moment, and what the alert should do.
    struct TRefresh {
        const char* What;
        bool Alert;
        double At = 0.0;
    };
    TRefresh refreshes[] = {{"first refresh, NO TRADE to CALL", true},
                            {"timed refresh, CALL again", false},
                            {"timed refresh, CALL to NO TRADE", true}};
    for (std::size_t i = 0; i < std::size(refreshes); ++i) {
        ASSERT_TRUE(service_->WaitForRequests(i + 2, 20s)) << ServiceLog().toStdString();
        refreshes[i].At = recorder.Position();
    }
    ASSERT_TRUE(PollUntil([&] { return recorder.Position() >= refreshes[2].At + kAlertTo; }, 10s))
        << "the recording stopped growing";
    recorder.Stop();

    for (const TRefresh& refresh : refreshes) {
        if (refresh.Alert) {
            const TSoundLevel level = recorder.Level(refresh.At + kAlertFrom, refresh.At + kAlertTo);
            std::cout << refresh.What << ": " << level.Text().toStdString() << std::endl;
            EXPECT_TRUE(level.Measured && level.Peak >= kSoundPeak)
                << refresh.What << ": expected the alert (peak at least " << kSoundPeak << ") within " << kAlertFrom
                << ".." << kAlertTo << " s of the query; recorded " << level.Text().toStdString();
        } else {
            // From the end of the previous alert to the next query: nothing may sound.
            const TSoundLevel level = recorder.Level(refresh.At - 8.0, refresh.At + 10.0);
            std::cout << refresh.What << ": " << level.Text().toStdString() << std::endl;
            EXPECT_TRUE(level.Measured && level.Peak <= kSilencePeak)
                << refresh.What << ": expected silence (peak at most " << kSilencePeak << ") from 8 s before to "
                << "10 s after the query; recorded " << level.Text().toStdString();
        }
    }
}

TEST_F(AlertSoundTest, whole_alert_sounds_when_a_pair_is_chosen_right_after_it_began) {
    const std::vector<TFrame> alert = ProgramAlert();
    ASSERT_FALSE(alert.empty());
    pulse_ = std::make_unique<TPulseServer>(artifacts_);
    ASSERT_TRUE(pulse_->Start()) << pulse_->Error().toStdString();
    const QString recording = QDir(artifacts_).filePath("alert.raw");
    TSinkRecorder recorder(recording);
    ASSERT_TRUE(recorder.Start(TPulseServer::MonitorSource(),
                               pulse_->ClientEnvironment(QProcessEnvironment::systemEnvironment())))
        << recorder.Error().toStdString();

    // The first refresh turns "NO TRADE" into CALL, so the alert starts as the window comes up.
    ASSERT_TRUE(StartService(RepliesOptions({kLoginReply, SignalReply("1", "1", "1", "1", "1", "call")})));
    ASSERT_TRUE(StartVarnolite(pulse_->ClientEnvironment(QProcessEnvironment())));
    QString window;
    ASSERT_TRUE(LogInAsDemo(window));
    const double shown = recorder.Position();
    // Choosing another pair holds the program's thread for the notice's two seconds.
    ASSERT_TRUE(desktop_->ClickAt(window, QPoint(700, 72)));
    ASSERT_TRUE(desktop_->PressKey("Down"));
    ASSERT_TRUE(desktop_->PressKey("Return"));
    const double chosen = recorder.Position();
    ASSERT_TRUE(PollUntil([&] { return recorder.Position() >= shown + 6.0; }, 20s)) << "the recording stopped growing";
    recorder.Stop();

    const std::vector<TPlaying> playings = FindPlayings(RecordedFrames(recording), alert);
    std::cout << "window shown at " << shown << " s, pair chosen by " << chosen << " s; " << Describe(playings)
              << std::endl;
    ASSERT_EQ(playings.size(), 1u) << Describe(playings);
    EXPECT_TRUE(playings[0].Whole) << Describe(playings);
    EXPECT_LT(playings[0].At, chosen) << "the pair was chosen only after the alert had begun: " << Describe(playings);
}
