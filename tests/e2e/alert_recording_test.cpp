// Recognising the alert in a recording: a playing that a busy sound server interrupted for a moment is still one
// whole playing; a playing stopped, held for seconds or started again is not.
#include "tests/e2e/alert_recording.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Two seconds of noise, so that no stretch of it repeats.
std::vector<TFrame> NoiseAlert() {
    std::vector<TFrame> frames(88200);
    std::uint32_t state = 12345;
    for (TFrame& frame : frames) {
        state = state * 1664525u + 1013904223u;
        frame = state | 1u;
    }
    return frames;
}

std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(seconds * kFramesPerSecond);
}

struct TRecordingCase {
    const char* What;
    double CutAt;      // where the recording leaves the alert, in seconds of it
    double GapSeconds; // silence the recording has there
    double ResumeAt;   // where in the alert it goes on (0 starts it again); below 0, it never does
    std::size_t Playings;
    bool FirstWhole;
};

std::vector<TFrame> Recording(const std::vector<TFrame>& alert, const TRecordingCase& c) {
    std::vector<TFrame> recording(Frames(0.5), 0);
    recording.insert(recording.end(), alert.begin(), alert.begin() + static_cast<std::ptrdiff_t>(Frames(c.CutAt)));
    recording.insert(recording.end(), Frames(c.GapSeconds), 0);
    if (c.ResumeAt >= 0.0) {
        recording.insert(recording.end(), alert.begin() + static_cast<std::ptrdiff_t>(Frames(c.ResumeAt)), alert.end());
    }
    recording.insert(recording.end(), Frames(0.5), 0);
    return recording;
}

TEST(AlertRecordingTest, playings_follow_the_alert_across_short_dropouts_only) {
    const std::vector<TFrame> alert = NoiseAlert();
    const TRecordingCase cases[] = {
        {"played through", 1.0, 0.0, 1.0, 1, true}, {"a 30 ms gap", 1.0, 0.03, 1.0, 1, true},
        {"30 ms dropped", 1.0, 0.0, 1.03, 1, true}, {"a 2 s pause", 1.0, 2.0, 1.0, 1, false},
        {"stopped", 1.0, 0.0, -1.0, 1, false},      {"started again", 1.0, 0.0, 0.0, 2, false},
    };
    for (const TRecordingCase& c : cases) {
        const std::vector<TPlaying> playings = FindPlayings(Recording(alert, c), alert);
        ASSERT_EQ(playings.size(), c.Playings) << c.What << ": " << Describe(playings);
        EXPECT_EQ(playings[0].Whole, c.FirstWhole) << c.What << ": " << Describe(playings);
        EXPECT_DOUBLE_EQ(playings[0].At, 0.5) << c.What << ": " << Describe(playings);
        if (c.Playings == 2) {
            EXPECT_TRUE(playings[1].Whole) << c.What << ": " << Describe(playings);
            EXPECT_DOUBLE_EQ(playings[1].At, 1.5) << c.What << ": " << Describe(playings);
        }
    }
}

} // namespace
