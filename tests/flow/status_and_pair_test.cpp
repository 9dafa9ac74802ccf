// The status line's "Searching" cycle and the pair selector's switching notice.
#include "tests/flow/signal_flow_fixture.h"
#include "tests/util/case_name.h"
#include "tests/util/signal_replies.h"

#include <gtest/gtest.h>

namespace {

// Drives the signal window's form on a scripted face by calling its handlers directly, so no real
// clock or event loop is needed. Create and CreateShown bring the form up with a prepared reply; a
// test then reads a control's state or compares the face's Calls, the ordered log of what the form
// asked for. That log can already hold creation's entries, so a test of one handler clears it or
// skips creation. In this test the tag goes from 3 to 4 and then wraps to 1, and the dots shown
// after a tick are the tag less one.
TEST_F(SignalFlowTest, status_line_cycles_four_texts_starting_with_three_dots) {
    Create(SignalReply("0"));
    EXPECT_EQ(Narrow(face_.Text(TSignalControl::Text1)), "Searching ...");
    EXPECT_EQ(form_.Text1Tag(), 3);
    std::vector<std::string> shown;
    std::vector<int> tags;
    for (int tick = 0; tick < 5; ++tick) {
        form_.Timer2Timer();
        shown.push_back(Narrow(face_.Text(TSignalControl::Text1)));
        tags.push_back(form_.Text1Tag());
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Searching...", "Searching", "Searching.", "Searching..", "Searching..."}));
    EXPECT_EQ(tags, (std::vector<int>{4, 1, 2, 3, 4}));
}

TEST_F(SignalFlowTest, timers_run_at_the_laid_out_intervals) {
    Create(SignalReply("0"));
    EXPECT_EQ(face_.Interval(TSignalTimer::Timer1), std::chrono::milliseconds(15000));
    EXPECT_EQ(face_.Interval(TSignalTimer::Timer2), std::chrono::milliseconds(1000));
}

// The form is not created first, so the log holds this tick alone and a second write of the same
// text would fail.
TEST_F(SignalFlowTest, one_tick_sets_the_text_once) {
    form_.Timer2Timer();
    EXPECT_EQ(face_.Calls, (std::vector<std::string>{"text Text1 Searching..."}));
}

TEST_F(SignalFlowTest, no_notice_when_the_window_is_created) {
    CreateShown(SignalReply("0"));
    EXPECT_FALSE(face_.Shown(TSignalControl::Panel1));
    EXPECT_EQ(Narrow(*face_.SelectedText(TSignalControl::CB_Pair)), "Eur/Usd");
    for (const std::string& call : face_.Calls) {
        // A search held to position 0 gives 0 only when the call begins with "pause"; other calls
        // give npos and pass.
        EXPECT_NE(call.rfind("pause", 0), 0u) << call;
    }
}

struct TPairCase {
    const char* Name;
    int Index;
    std::string Notice;
};

class PairNoticeTest : public SignalFlowTest, public ::testing::WithParamInterface<TPairCase> {};

TEST_P(PairNoticeTest, choosing_a_pair_shows_the_notice_for_two_seconds) {
    const TPairCase& c = GetParam();
    CreateShown(SignalReply("0"));
    // The exact list below must hold the handler's calls alone, without those of creation.
    face_.Calls.clear();
    face_.Select(c.Index);

    form_.CB_PairChange();

    EXPECT_EQ(face_.Calls, (std::vector<std::string>{"text Label1 " + c.Notice, "show Panel1", "process", "flush",
                                                     "pause 2000", "hide Panel1"}));
    EXPECT_EQ(query_.Passwords.size(), 1u) << "choosing a pair queries nothing";
}

// Index 0 is the pair already selected after creation: the notice comes even when the choice has
// not changed.
INSTANTIATE_TEST_SUITE_P(Pairs, PairNoticeTest,
                         ::testing::Values(TPairCase{"UsdChf", 3, "Switching to Usd/Chf ..."},
                                           TPairCase{"GbpUsdLast", 5, "Switching to Gbp/Usd ..."},
                                           TPairCase{"SamePairAgain", 0, "Switching to Eur/Usd ..."}),
                         CaseName<TPairCase>);

TEST_F(SignalFlowTest, no_selected_pair_shows_no_notice) {
    face_.Select(-1);
    form_.CB_PairChange();
    EXPECT_TRUE(face_.Calls.empty());
}

TEST_F(SignalFlowTest, refresh_falling_due_while_waiting_work_runs_inside_the_notice) {
    CreateShown(SignalReply("0"));
    face_.Select(1);
    // Processing comes after the panel is shown and before the pause, so this refresh re-enters
    // the form halfway through CB_PairChange and must leave the panel up.
    face_.WhileProcessing = [&] { Refresh(SignalReply("1")); };
    bool noticeDuringPause = false;
    face_.WhilePaused = [&] { noticeDuringPause = face_.Shown(TSignalControl::Panel1); };

    form_.CB_PairChange();

    EXPECT_EQ(Narrow(face_.Text(TSignalControl::Label_Signal)), "CALL");
    EXPECT_TRUE(noticeDuringPause);
    EXPECT_FALSE(face_.Shown(TSignalControl::Panel1));
}

} // namespace
