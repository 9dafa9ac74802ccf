// The face contract of the timers: they tick at the interval the flow gives, a start restarts the interval (also after
// it fell due while the thread was blocked), a stop ends every tick, the pause lets none through, and ticks keep
// coming while a modal box is up.
#include "flow/mainunit.h"
#include "tests/face/contract/face_contract_fixture.h"

#include <algorithm>
#include <chrono>

namespace {

using namespace std::chrono_literals;
using enum TSignalTimer;

constexpr auto kRefreshEvery = 200ms;
constexpr auto kAnimateEvery = 50ms;
// How much later than due a tick may come on a loaded machine before the interval counts as not kept.
constexpr auto kLateness = 2000ms;

long long Ms(std::chrono::nanoseconds duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

// A timer may fire a little before it is due (Qt's coarse timers by up to 5 %), never much before.
std::chrono::nanoseconds Earliest(std::chrono::nanoseconds due) {
    return due * 9 / 10;
}

// Whether every tick kept its turn: the n-th is due n intervals after the start. One tick that comes late may be
// followed by one that comes on time, so only the turns are checked, not the gaps between ticks.
::testing::AssertionResult KeptTheirTurns(const std::vector<TTickTime>& ticks, TTickTime start,
                                          std::chrono::milliseconds interval) {
    for (std::size_t turn = 1; turn <= ticks.size(); ++turn) {
        const std::chrono::nanoseconds due = interval * static_cast<int>(turn);
        const std::chrono::nanoseconds came = ticks[turn - 1] - start;
        if (came < Earliest(due)) {
            return ::testing::AssertionFailure()
                   << "tick " << turn << " came after " << Ms(came) << " ms, due after " << Ms(due) << " ms";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_P(FaceContractTest, timers_tick_at_the_intervals_given_and_a_start_restarts_the_interval) {
    TSignalFace& window = driver_->SignalWindow();
    const TTickTime start = std::chrono::steady_clock::now();
    window.StartTimer(Timer1, kRefreshEvery);
    window.StartTimer(Timer2, kAnimateEvery);

    ASSERT_TRUE(driver_->WaitFor([&] { return driver_->Ticks(Timer1).size() >= 3; }));

    const std::vector<TTickTime> refreshes = driver_->Ticks(Timer1);
    const std::vector<TTickTime> animations = driver_->Ticks(Timer2);
    EXPECT_TRUE(KeptTheirTurns(refreshes, start, kRefreshEvery));
    EXPECT_TRUE(KeptTheirTurns(animations, start, kAnimateEvery));
    EXPECT_LE(refreshes[2] - start, 3 * kRefreshEvery + kLateness) << Ms(refreshes[2] - start) << " ms";
    EXPECT_GE(std::count_if(animations.begin(), animations.end(), [&](TTickTime tick) { return tick < refreshes[2]; }),
              3)
        << "each timer keeps its own interval";
    EXPECT_EQ(query_.Passwords.size(), refreshes.size()) << "each refresh tick ran the flow's refresh";
    EXPECT_NE(window.Text(TSignalControl::Text1), u"Searching ...") << "the animation ticks ran the flow's step";

    // Started again while it runs, a timer counts its interval from then on.
    driver_->ProcessEventsFor(kRefreshEvery / 2);
    const std::size_t seen = driver_->Ticks(Timer1).size();
    const TTickTime restart = std::chrono::steady_clock::now();
    window.StartTimer(Timer1, kRefreshEvery);
    ASSERT_TRUE(driver_->WaitFor([&] { return driver_->Ticks(Timer1).size() > seen; }));
    EXPECT_TRUE(KeptTheirTurns({driver_->Ticks(Timer1)[seen]}, restart, kRefreshEvery));
}

TEST_P(FaceContractTest, a_stopped_timer_ticks_no_more_not_even_once_it_fell_due_in_a_pause) {
    TSignalFace& window = driver_->SignalWindow();
    window.StartTimer(Timer1, kAnimateEvery);
    window.StartTimer(Timer2, kAnimateEvery);
    ASSERT_TRUE(driver_->WaitFor([&] { return !driver_->Ticks(Timer1).empty() && !driver_->Ticks(Timer2).empty(); }));
    const std::size_t refreshes = driver_->Ticks(Timer1).size();
    const std::size_t animations = driver_->Ticks(Timer2).size();

    // The pause blocks the thread until both timers are due again.
    const TTickTime pauseStart = std::chrono::steady_clock::now();
    window.Pause(3 * kAnimateEvery);
    const auto paused = std::chrono::steady_clock::now() - pauseStart;
    EXPECT_GE(paused, 3 * kAnimateEvery) << "the pause blocks for the time given";
    EXPECT_EQ(driver_->Ticks(Timer1).size(), refreshes) << "no tick comes during a pause";
    EXPECT_EQ(driver_->Ticks(Timer2).size(), animations) << "no tick comes during a pause";

    window.StopTimer(Timer1);
    window.StopTimer(Timer2);
    driver_->ProcessEventsFor(6 * kAnimateEvery);

    EXPECT_EQ(driver_->Ticks(Timer1).size(), refreshes) << "a stopped timer calls nothing";
    EXPECT_EQ(driver_->Ticks(Timer2).size(), animations) << "a stopped timer calls nothing";
    EXPECT_EQ(query_.Passwords.size(), refreshes);
}

// The flow starts the refresh timer again after each refresh, whose query may block the thread for longer than the
// interval: the tick that fell due meanwhile must not come at once, only one whole interval after the new start.
TEST_P(FaceContractTest, a_timer_started_again_after_it_fell_due_in_a_pause_waits_a_whole_interval) {
    TSignalFace& window = driver_->SignalWindow();
    window.StartTimer(Timer1, kRefreshEvery);
    window.Pause(2 * kRefreshEvery);
    const std::size_t seen = driver_->Ticks(Timer1).size();
    const TTickTime restart = std::chrono::steady_clock::now();
    window.StartTimer(Timer1, kRefreshEvery);

    ASSERT_TRUE(driver_->WaitFor([&] { return driver_->Ticks(Timer1).size() > seen; }));
    EXPECT_TRUE(KeptTheirTurns({driver_->Ticks(Timer1)[seen]}, restart, kRefreshEvery));
    window.StopTimer(Timer1);
}

TEST_P(FaceContractTest, ticks_reach_the_window_while_a_modal_box_is_up) {
    TSignalFace& window = driver_->SignalWindow();
    driver_->ShowSignalWindow();
    window.StartTimer(Timer1, kAnimateEvery);
    window.StartTimer(Timer2, kAnimateEvery);
    // The user dismisses the box only once both timers have ticked twice more behind it.
    auto twoMoreTicksOfEach = [this] {
        const std::size_t refreshes = driver_->Ticks(Timer1).size();
        const std::size_t animations = driver_->Ticks(Timer2).size();
        return [=, this] {
            return driver_->Ticks(Timer1).size() >= refreshes + 2 && driver_->Ticks(Timer2).size() >= animations + 2;
        };
    };

    driver_->OnNextErrorBox({twoMoreTicksOfEach(), {}});
    window.ShowErrorBox(u"The timers run behind this box.");
    EXPECT_EQ(driver_->StepsDone(), 1) << "the error box";

    driver_->OnNextPasswordDialog({TDialogGesture::Escape, {}, twoMoreTicksOfEach()});
    EXPECT_EQ(window.AskPassword().Result, mrCancel);
    EXPECT_EQ(driver_->StepsDone(), 2) << "the password dialog";

    window.StopTimer(Timer1);
    window.StopTimer(Timer2);
}

} // namespace
