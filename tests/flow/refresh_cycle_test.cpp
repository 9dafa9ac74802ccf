// The refresh cycle: what each kind of reply does to the display, the timers and the program, and in which order.
#include "flow/globals.h"
#include "tests/flow/signal_flow_fixture.h"
#include "tests/util/case_name.h"
#include "tests/util/signal_replies.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace {

using enum TSignalTimer;

// Text of the box that an "error:6" reply brings up before the password dialog. The tests compare
// it in full, so a change of wording in the flow has to be made here as well.
const std::u16string kInvalidPassword = u"Invalid password! Please enter correct password!";
const std::u16string kNewPassword = u"renewed";

// What the window looks like after a refresh, as far as the state table goes.
struct TWindowState {
    bool Timer1;
    bool Timer2;
    bool Image2;
    bool Visible;
    bool Terminated;

    // Compares the five flags together, so a case fails on a single wrong flag even when the
    // others agree.
    bool operator==(const TWindowState&) const = default;
};

// The values go in by position and are all bool, so swapping two of them, or reordering the fields
// of TWindowState, still compiles and silently breaks the comparison. The state tables below
// depend on the same order.
TWindowState StateOf(const TScriptedSignalFace& face) {
    return {face.Running(Timer1), face.Running(Timer2), face.Shown(TSignalControl::Image2),
            face.Shown(TSignalControl::Window), face.Terminated};
}

// GoogleTest would print a TWindowState as raw bytes. This gives a failed case readable text, with
// each flag as 0 or 1: a cancelled dialog reads "Timer1 0, Timer2 0, Image2 0, visible 1,
// terminated 0".
std::string Describe(const TWindowState& s) {
    return "Timer1 " + std::to_string(s.Timer1) + ", Timer2 " + std::to_string(s.Timer2) + ", Image2 " +
           std::to_string(s.Image2) + ", visible " + std::to_string(s.Visible) + ", terminated " +
           std::to_string(s.Terminated);
}

// One row of the state table: what the service and the user answer, and what must be left
// afterwards. Messages is compared as a whole and in order, so an empty list means that no error
// box may appear.
struct TRefreshCase {
    const char* Name;
    std::string Reply;
    std::vector<TScriptedDialog> Dialogs; // the password dialogs the refresh brings up
    std::string NestedReply;              // the reply to the refresh after an accepted new password
    TWindowState After;
    std::vector<std::u16string> Messages;
};

class RefreshStateTest : public SignalFlowTest, public ::testing::WithParamInterface<TRefreshCase> {};

// Creation has already run with an accepted CALL, so both timers run and the chart is shown when
// the timed refresh begins; the flags in After are changes from that state, or its survival.
TEST_P(RefreshStateTest, timed_refresh_leaves_the_window_in_its_state) {
    const TRefreshCase& c = GetParam();
    CreateShown(SignalReply("1"));
    // Queued in table order, so the first entry answers the first dialog the refresh opens.
    for (const TScriptedDialog& dialog : c.Dialogs) {
        face_.Dialogs.Then({dialog});
    }
    // The nested reply is queued even where the case has none. It then stays unused, and nothing
    // here checks that the replies are used up.
    query_.Then({c.Reply, c.NestedReply});

    form_.Timer1Timer();

    EXPECT_EQ(StateOf(face_), c.After) << Describe(StateOf(face_));
    EXPECT_EQ(Narrow(face_.Text(TSignalControl::Window)), "Varnolite");
    EXPECT_EQ(face_.ErrorBoxes, c.Messages);
    // Catches a dialog that was left out as well as one that was asked for once too often.
    EXPECT_EQ(face_.Dialogs.Shown, static_cast<int>(c.Dialogs.size()));
}

// An accepted reply or no answer leaves both timers running. "error:6" stops them and hides
// Image2: a cancel leaves it so with the window open, while a new password brings back Timer1 and
// Image2 but not Timer2. mrAbort makes the flow ask again without a second message, so three
// dialogs go with one error box. Any other error here, also one met inside the dialog, hides the
// window and terminates.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RefreshStateTest,
    ::testing::Values(TRefreshCase{"Accepted", SignalReply("2"), {}, {}, {true, true, true, true, false}, {}},
                      TRefreshCase{"NoAnswer", "", {}, {}, {true, true, true, true, false}, {}},
                      TRefreshCase{"InvalidThenCancel",
                                   "error:6",
                                   {{{}, mrCancel}},
                                   {},
                                   {false, false, false, true, false},
                                   {kInvalidPassword}},
                      TRefreshCase{"InvalidThenNewPassword",
                                   "error:6",
                                   {{kNewPassword, mrOk}},
                                   SignalReply("2"),
                                   {true, false, true, true, false},
                                   {kInvalidPassword}},
                      TRefreshCase{"InvalidThenUnansweredThenNewPassword",
                                   "error:6",
                                   {{u"x", mrAbort}, {u"y", mrAbort}, {kNewPassword, mrOk}},
                                   SignalReply("2"),
                                   {true, false, true, true, false},
                                   {kInvalidPassword}},
                      TRefreshCase{"InvalidThenServiceErrorInDialog",
                                   "error:6",
                                   {{kNewPassword, mrCancel, true}},
                                   {},
                                   {false, false, false, false, true},
                                   {kInvalidPassword}},
                      TRefreshCase{"ServiceError",
                                   "error:1",
                                   {},
                                   {},
                                   {false, false, false, false, true},
                                   {u"Application will quit now!\n\rError (error:1)"}}),
    CaseName<TRefreshCase>);

// Checks fixed positions at the start of the call log and just the last entry at its end, so the
// calls that fill in the record between them may change freely. The password "demo" is the one the
// fixture stores.
TEST_F(SignalFlowTest, creation_starts_the_animation_then_refreshes_then_starts_the_refresh_timer) {
    Create(SignalReply("0"));
    // Has to be an ASSERT: the next lines index into Calls and would read past its end if creation
    // had stopped early.
    ASSERT_GE(face_.Calls.size(), 5u);
    EXPECT_EQ(face_.Calls[0], "Timer2 on");
    EXPECT_EQ(face_.Calls[1], "text MainForm Varnolite - updating ...");
    EXPECT_EQ(face_.Calls[2], "flush") << "the caption reaches the screen before the query blocks";
    EXPECT_EQ(face_.Calls[3], "text MainForm Varnolite");
    EXPECT_EQ(face_.Calls.back(), "Timer1 on");
    EXPECT_FALSE(face_.Shown(TSignalControl::Window)) << "the face shows the window, not its creation";
    EXPECT_EQ(query_.Passwords, std::vector<std::string>{"demo"});
    EXPECT_TRUE(query_.AlwaysKeepAlive);
}

TEST_F(SignalFlowTest, caption_shows_updating_while_the_query_blocks) {
    std::string captionDuringQuery;
    // The caption is back to normal by the time Create returns, so it can be seen only from inside
    // the query.
    query_.DuringQuery = [&] { captionDuringQuery = Narrow(face_.Text(TSignalControl::Window)); };
    Create(SignalReply("0"));
    EXPECT_EQ(captionDuringQuery, "Varnolite - updating ...");
    EXPECT_EQ(Narrow(face_.Text(TSignalControl::Window)), "Varnolite");
}

// The cancelled dialog stops both timers, but creation starts Timer1 after its first refresh even
// so. That is why Timer1 runs here, while the same cancel in a timed refresh (case
// InvalidThenCancel) leaves it stopped.
TEST_F(SignalFlowTest, cancel_during_the_first_refresh_leaves_one_more_timed_refresh) {
    face_.Dialogs.Then({{{}, mrCancel}});
    Create("error:6");
    EXPECT_TRUE(face_.Running(Timer1));
    EXPECT_FALSE(face_.Running(Timer2));
    EXPECT_FALSE(face_.Shown(TSignalControl::Image2));
    EXPECT_FALSE(face_.Terminated);
}

// The text after "error:" need not be a number: "x" ends the program just as "1" does in the state
// table.
TEST_F(SignalFlowTest, service_error_in_the_first_refresh_ends_the_program) {
    Create("error:x");
    EXPECT_TRUE(face_.Terminated);
    EXPECT_FALSE(face_.Running(Timer2));
    EXPECT_FALSE(face_.Shown(TSignalControl::Image2));
}

TEST_F(SignalFlowTest, service_error_hides_the_window_and_stops_the_timers_before_its_message) {
    CreateShown(SignalReply("1"));
    // Drops the calls made by creation, so that the positions below belong to the failing refresh.
    face_.Calls.clear();
    Refresh("error:busy");
    const std::size_t message = Position(face_, "error Application will quit now!\n\rError (error:busy)");
    // Position gives the size of the log for a missing call. Without this check a missing message
    // would count as the last position, and the three order checks below would pass for the wrong
    // reason.
    ASSERT_LT(message, face_.Calls.size());
    EXPECT_LT(Position(face_, "hide MainForm"), message);
    EXPECT_LT(Position(face_, "Timer1 off"), message);
    EXPECT_LT(Position(face_, "Timer2 off"), message);
    EXPECT_EQ(face_.Calls.back(), "terminate");
}

TEST_F(SignalFlowTest, rejected_password_stops_the_timers_before_the_message_and_the_dialog) {
    CreateShown(SignalReply("1"));
    // Both flags start as true, the failing value, so the test also fails if a hook never runs.
    bool timersDuringMessage = true;
    bool timersDuringDialog = true;
    face_.WhileErrorShown = [&] { timersDuringMessage = face_.Running(Timer1) || face_.Running(Timer2); };
    face_.WhileAsking = [&] { timersDuringDialog = face_.Running(Timer1) || face_.Running(Timer2); };
    face_.Dialogs.Then({{{}, mrCancel}});
    Refresh("error:6");
    EXPECT_FALSE(timersDuringMessage);
    EXPECT_FALSE(timersDuringDialog);
    // A missing message would get the highest position and fail here. A missing dialog would not,
    // but then timersDuringDialog would still be true.
    EXPECT_LT(Position(face_, "error " + Narrow(kInvalidPassword)), Position(face_, "password"));
}

// Three queries run: creation and the timed refresh send "demo", then the nested refresh sends
// "renewed". Its record, PUT with the lines a and b, must reach the window within the same
// Timer1Timer call.
TEST_F(SignalFlowTest, new_password_refreshes_at_once_with_it_then_restarts_only_the_refresh_timer) {
    CreateShown(SignalReply("0"));
    // Lets one Timer2 tick happen before Text1 is noted; the last check then requires the rejected
    // password and the nested refresh to leave that text alone.
    form_.Timer2Timer();
    const std::u16string statusBefore = face_.Text(TSignalControl::Text1);
    face_.Dialogs.Then({{kNewPassword, mrOk}});
    query_.Then({"error:6", SignalReply("2", "a|b")});
    bool refreshTimerDuringNestedQuery = true;
    // Assigned anew in each query, so the value of the last one, the nested refresh, remains.
    // During the first query Timer1 is still running and the flag becomes true.
    query_.DuringQuery = [&] { refreshTimerDuringNestedQuery = face_.Running(Timer1); };

    form_.Timer1Timer();

    EXPECT_EQ(query_.Passwords, (std::vector<std::string>{"demo", "demo", "renewed"}));
    EXPECT_FALSE(refreshTimerDuringNestedQuery) << "Timer1 starts only after the nested refresh";
    EXPECT_EQ(Narrow(face_.Text(TSignalControl::Label_Signal)), "PUT");
    EXPECT_EQ(face_.Lines(), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_TRUE(face_.Running(Timer1));
    EXPECT_FALSE(face_.Running(Timer2));
    EXPECT_EQ(face_.Text(TSignalControl::Text1), statusBefore);
}

// The replies chain: "demo" is rejected, "second" is rejected inside the nested refresh, and
// "third" is accepted one level deeper. Two rejections give two messages and two dialogs, and the
// final state is the same as after a single accepted new password.
TEST_F(SignalFlowTest, rejected_again_in_the_nested_refresh_asks_again_inside_it) {
    CreateShown(SignalReply("0"));
    face_.Dialogs.Then({{u"second", mrOk}, {u"third", mrOk}});
    query_.Then({"error:6", "error:6", SignalReply("1")});
    form_.Timer1Timer();
    EXPECT_EQ(query_.Passwords, (std::vector<std::string>{"demo", "demo", "second", "third"}));
    EXPECT_EQ(face_.ErrorBoxes.size(), 2u);
    EXPECT_EQ(face_.Dialogs.Shown, 2);
    EXPECT_EQ(StateOf(face_), (TWindowState{true, false, true, true, false}));
}

// A cancel stops the refreshes but must not clear the window. The creation reply has criteria 1,
// 1, 0, 1, signal 1 and the log "kept", so CALL, that line and the cross of criterion 3 must still
// be there.
TEST_F(SignalFlowTest, idle_window_stays_open_with_its_last_contents) {
    CreateShown(SignalReply("1", "1", "0", "1", "1", "kept"));
    face_.Dialogs.Then({{{}, mrCancel}});
    Refresh("error:6");
    EXPECT_TRUE(face_.Shown(TSignalControl::Window));
    EXPECT_EQ(Narrow(face_.Text(TSignalControl::Label_Signal)), "CALL");
    EXPECT_EQ(face_.Lines(), std::vector<std::u16string>{u"kept"});
    EXPECT_TRUE(face_.Shown(TSignalControl::Image_Criteria3_false));
    EXPECT_FALSE(face_.Running(Timer1));
    EXPECT_FALSE(face_.Running(Timer2));
    EXPECT_FALSE(face_.Terminated);
}

// The third value of the scripted dialog makes its mrCancel stand for a service error instead of
// the user's choice. A plain cancel would leave the window open. The flow must add no message of
// its own, so the rejection stays the single box.
TEST_F(SignalFlowTest, service_error_met_by_the_dialog_hides_the_window_and_ends_the_program) {
    CreateShown(SignalReply("1"));
    face_.Dialogs.Then({{u"again", mrCancel, true}});
    Refresh("error:6");
    EXPECT_FALSE(face_.Shown(TSignalControl::Window));
    EXPECT_TRUE(face_.Terminated);
    EXPECT_EQ(face_.ErrorBoxes, std::vector<std::u16string>{kInvalidPassword}) << "the dialog told its own message";
}

// Alerts is the total over the whole sequence, including the alert that creation may give.
struct TAlertCase {
    const char* Name;
    std::vector<std::string> Replies; // the first refresh's reply, then timed refreshes
    int Alerts;
};

class AlertOnChangeTest : public SignalFlowTest, public ::testing::WithParamInterface<TAlertCase> {};

TEST_P(AlertOnChangeTest, alert_sounds_when_the_shown_signal_changes) {
    const TAlertCase& c = GetParam();
    Create(c.Replies.front());
    // Starts at 1 because creation has used the first reply.
    for (std::size_t i = 1; i < c.Replies.size(); ++i) {
        Refresh(c.Replies[i]);
    }
    EXPECT_EQ(face_.Alerts, c.Alerts);
}

// The window starts at NO TRADE, so a first "1" or "2" sounds and a first "0" does not. In
// CallThenNoTrade the "7" counts as NO TRADE: one alert for CALL and one for leaving it make 2. An
// empty or short reply does not touch the remembered signal, so PUT, nothing, PUT gives 1 alert
// and not 2.
INSTANTIATE_TEST_SUITE_P(
    Signals, AlertOnChangeTest,
    ::testing::Values(TAlertCase{"CallAtStart", {SignalReply("1")}, 1}, TAlertCase{"PutAtStart", {SignalReply("2")}, 1},
                      TAlertCase{"NoTradeAtStart", {SignalReply("0")}, 0},
                      TAlertCase{"SameSignalTwice", {SignalReply("1"), SignalReply("1")}, 1},
                      TAlertCase{"CallThenNoTrade", {SignalReply("1"), SignalReply("7")}, 2},
                      TAlertCase{"CallThenPut", {SignalReply("1"), SignalReply("2")}, 2},
                      TAlertCase{"NoAnswerBetween", {SignalReply("2"), "", SignalReply("2")}, 1},
                      TAlertCase{"ShortReplyBetween", {SignalReply("2"), "v1.7v;a;b", SignalReply("2")}, 1}),
    CaseName<TAlertCase>);

TEST_F(SignalFlowTest, alert_comes_after_the_label_and_the_trade_log) {
    Create(SignalReply("1", "x|y"));
    const std::size_t alert = Position(face_, "alert");
    // If the alert were missing, its position would be the size of the log and both checks below
    // would pass, so this one has to stop the test first.
    ASSERT_LT(alert, face_.Calls.size());
    EXPECT_LT(Position(face_, "text Label_Signal CALL"), alert);
    EXPECT_LT(Position(face_, "lines Memo_trade_log 2"), alert);
}

// Field i of the reply decides Met[i], and the mark at index i of kTicks or kCrosses shows it.
struct TMarksCase {
    const char* Name;
    std::array<std::string, 4> Fields;
    std::array<bool, 4> Met;
};

class CriterionMarksTest : public SignalFlowTest, public ::testing::WithParamInterface<TMarksCase> {};

// Runs parallel to kCrosses: the same index means the same criterion, with index 0 for criterion
// 1. The test loops rely on this order.
constexpr std::array kTicks{TSignalControl::Image_Criteria1_true, TSignalControl::Image_Criteria2_true,
                            TSignalControl::Image_Criteria3_true, TSignalControl::Image_Criteria4_true};
constexpr std::array kCrosses{TSignalControl::Image_Criteria1_false, TSignalControl::Image_Criteria2_false,
                              TSignalControl::Image_Criteria3_false, TSignalControl::Image_Criteria4_false};

TEST_P(CriterionMarksTest, each_criterion_shows_exactly_one_mark) {
    const TMarksCase& c = GetParam();
    // Before creation the face holds just the layout's initial state, in which neither mark of a
    // criterion may be shown.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(face_.Shown(kTicks[i]) || face_.Shown(kCrosses[i])) << "no mark before a record";
    }
    // From the opposite state, so that every mark has to change.
    Create(
        SignalReply(c.Met[0] ? "0" : "1", c.Met[1] ? "0" : "1", c.Met[2] ? "0" : "1", c.Met[3] ? "0" : "1", "0", ""));
    Refresh(SignalReply(c.Fields[0], c.Fields[1], c.Fields[2], c.Fields[3], "0", ""));
    for (std::size_t i = 0; i < 4; ++i) {
        // Tick and cross are checked separately, since showing one without hiding the other would
        // leave both on screen.
        EXPECT_EQ(face_.Shown(kTicks[i]), c.Met[i]) << "criterion " << i + 1;
        EXPECT_EQ(face_.Shown(kCrosses[i]), !c.Met[i]) << "criterion " << i + 1;
    }
}

// Only the exact text "1" meets a criterion. "2", "A", an empty field, and a 1 with a space or a
// leading zero all give a cross, so a conversion to a number or trimming would break OnlyExactOne.
INSTANTIATE_TEST_SUITE_P(Criteria, CriterionMarksTest,
                         ::testing::Values(TMarksCase{"AllMet", {"1", "1", "1", "1"}, {true, true, true, true}},
                                           TMarksCase{"NoneMet", {"0", "2", "", "x"}, {false, false, false, false}},
                                           TMarksCase{"Mixed", {"1", "0", "1", "A"}, {true, false, true, false}},
                                           TMarksCase{
                                               "OnlyExactOne", {" 1", "01", "1 ", "1"}, {false, false, false, true}}),
                         CaseName<TMarksCase>);

// The short reply has the accepted prefix but too few fields for a record. It brings Image2 back,
// while the PUT label, the log, the marks and the single alert remain from the creation reply.
TEST_F(SignalFlowTest, short_accepted_reply_only_shows_the_chart) {
    CreateShown(SignalReply("1", "0", "1", "0", "2", "one|two"));
    face_.Dialogs.Then({{{}, mrCancel}});
    Refresh("error:6");
    // The cancel must have hidden Image2 first; otherwise finding it shown after the short reply
    // would prove nothing.
    ASSERT_FALSE(face_.Shown(TSignalControl::Image2));

    query_.Then({"v1.7v;f1;f2;f3"});
    form_.DoTimer();

    EXPECT_TRUE(face_.Shown(TSignalControl::Image2));
    EXPECT_EQ(Narrow(face_.Text(TSignalControl::Label_Signal)), "PUT");
    EXPECT_EQ(face_.Lines(), (std::vector<std::u16string>{u"one", u"two"}));
    EXPECT_TRUE(face_.Shown(TSignalControl::Image_Criteria1_true));
    EXPECT_TRUE(face_.Shown(TSignalControl::Image_Criteria2_false));
    EXPECT_EQ(face_.Alerts, 1);
}

// "garbage" is neither an error nor an accepted reply and counts as no answer, like the empty
// text. Comparing the whole log also rules out calls that would leave the same look, such as
// setting the label to PUT again.
TEST_F(SignalFlowTest, no_answer_changes_nothing) {
    Create(SignalReply("1", "0", "1", "0", "2", "one"));
    face_.Calls.clear();
    Refresh("");
    Refresh("garbage");
    EXPECT_TRUE(face_.Shown(TSignalControl::Image2));
    EXPECT_EQ(Narrow(face_.Text(TSignalControl::Label_Signal)), "PUT");
    EXPECT_EQ(face_.Lines(), std::vector<std::u16string>{u"one"});
    EXPECT_TRUE(face_.Shown(TSignalControl::Image_Criteria4_false));
    // Besides the caption, only the refresh timer starts anew: the next refresh comes one period later.
    const std::vector<std::string> onlyCaptions{"text MainForm Varnolite - updating ...", "flush",
                                                "text MainForm Varnolite", "Timer1 on"};
    // A copy, because a vector may not be given iterators into itself as the range to insert. Two
    // refreshes of four calls each make eight entries.
    std::vector<std::string> expected = onlyCaptions;
    expected.insert(expected.end(), onlyCaptions.begin(), onlyCaptions.end());
    EXPECT_EQ(face_.Calls, expected);
}

// "|x||y" gives four lines, the first and third empty, so empty parts between separators count. A
// wholly empty field gives no lines at all, not one empty line.
TEST_F(SignalFlowTest, trade_log_lines_replace_the_old_ones_and_an_empty_field_empties_it) {
    Create(SignalReply("1", "first|second|third"));
    EXPECT_EQ(face_.Lines(), (std::vector<std::u16string>{u"first", u"second", u"third"}));
    Refresh(SignalReply("1", "|x||y"));
    EXPECT_EQ(face_.Lines(), (std::vector<std::u16string>{u"", u"x", u"", u"y"}));
    Refresh(SignalReply("1", ""));
    EXPECT_TRUE(face_.Lines().empty());
}

TEST_F(SignalFlowTest, signal_label_shows_the_records_signal) {
    Create(SignalReply("2"));
    EXPECT_EQ(Narrow(face_.Text(TSignalControl::Label_Signal)), "PUT");
    Refresh(SignalReply("1"));
    EXPECT_EQ(Narrow(face_.Text(TSignalControl::Label_Signal)), "CALL");
    // The field holds a code, not the label: the word CALL is neither "1" nor "2" and so reads as
    // NO TRADE.
    Refresh(SignalReply("CALL"));
    EXPECT_EQ(Narrow(face_.Text(TSignalControl::Label_Signal)), "NO TRADE");
}

} // namespace

struct TPeriodCase {
    const char* Name;
    std::vector<std::string> Replies; // the timed refresh's reply, then the nested refresh's after a new password
    std::vector<TScriptedDialog> Dialogs;
};

class RefreshPeriodTest : public SignalFlowTest, public ::testing::WithParamInterface<TPeriodCase> {};

// A query may last as long as the refresh period; were the period counted from the tick, the next query would start
// as soon as the last one ended, and the window would never handle its input in between.
TEST_P(RefreshPeriodTest, refresh_period_counts_from_the_end_of_a_timed_refresh) {
    const TPeriodCase& c = GetParam();
    CreateShown(SignalReply("1"));
    for (const TScriptedDialog& dialog : c.Dialogs) {
        face_.Dialogs.Then({dialog});
    }
    // Cases have one or two replies; the second is for the query that follows the new password.
    for (const std::string& reply : c.Replies) {
        query_.Then({reply});
    }
    // Creation also ends with "Timer1 on", which must not be taken for the restart checked below.
    face_.Calls.clear();

    form_.Timer1Timer();

    // Gives the position just after the last occurrence of a call, or 0 if there is none, because
    // the base of rend() is begin(). An unanswered refresh logs the updating caption, the flush,
    // the plain caption and "Timer1 on", so the plain caption gives 3 and the timer 4.
    const auto lastOf = [&](const std::string& call) {
        return static_cast<std::size_t>(std::find(face_.Calls.rbegin(), face_.Calls.rend(), call).base() -
                                        face_.Calls.begin());
    };
    // The plain caption returns when a query ends, so its last occurrence marks the end of the
    // last query, the nested one in the case NewPassword.
    const std::size_t lastQueryEnd = lastOf("text MainForm Varnolite");
    ASSERT_GT(lastQueryEnd, 0u) << "no query ran";
    EXPECT_GT(lastOf("Timer1 on"), lastQueryEnd) << "the refresh timer must start anew after the last query";
    EXPECT_TRUE(face_.Running(Timer1));
    EXPECT_EQ(face_.Interval(Timer1), std::chrono::milliseconds(15000));
}

// Holds replies after which refreshing goes on. A cancelled dialog and a service error are absent
// because they leave Timer1 stopped.
INSTANTIATE_TEST_SUITE_P(
    Replies, RefreshPeriodTest,
    ::testing::Values(TPeriodCase{"Record", {SignalReply("2")}, {}}, TPeriodCase{"ShortAccepted", {"v1.7v;a;b"}, {}},
                      TPeriodCase{"NoAnswer", {""}, {}},
                      TPeriodCase{"NewPassword", {"error:6", SignalReply("2")}, {{kNewPassword, mrOk}}}),
    CaseName<TPeriodCase>);
