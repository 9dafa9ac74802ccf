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

const std::u16string kInvalidPassword = u"Invalid password! Please enter correct password!";
const std::u16string kNewPassword = u"renewed";

// What the window looks like after a refresh, as far as the state table goes.
struct TWindowState {
    bool Timer1;
    bool Timer2;
    bool Image2;
    bool Visible;
    bool Terminated;

    bool operator==(const TWindowState&) const = default;
};

TWindowState StateOf(const TScriptedSignalFace& face) {
    return {face.Running(Timer1), face.Running(Timer2), face.Shown(TSignalControl::Image2),
            face.Shown(TSignalControl::Window), face.Terminated};
}

std::string Describe(const TWindowState& s) {
    return "Timer1 " + std::to_string(s.Timer1) + ", Timer2 " + std::to_string(s.Timer2) + ", Image2 " +
           std::to_string(s.Image2) + ", visible " + std::to_string(s.Visible) + ", terminated " +
           std::to_string(s.Terminated);
}

// The position of `call` among the face's calls; the number of calls when it is not there.
std::size_t Position(const TScriptedSignalFace& face, const std::string& call) {
    return static_cast<std::size_t>(std::find(face.Calls.begin(), face.Calls.end(), call) - face.Calls.begin());
}

struct TRefreshCase {
    const char* Name;
    std::string Reply;
    std::vector<TScriptedDialog> Dialogs; // the password dialogs the refresh brings up
    std::string NestedReply;              // the reply to the refresh after an accepted new password
    TWindowState After;
    std::vector<std::u16string> Messages;
};

class RefreshState : public SignalFlowTest, public ::testing::WithParamInterface<TRefreshCase> {};

TEST_P(RefreshState, timed_refresh_leaves_the_window_in_its_state) {
    const TRefreshCase& c = GetParam();
    CreateShown(SignalReply("1"));
    for (const TScriptedDialog& dialog : c.Dialogs) {
        face.Dialogs.Then({dialog});
    }
    query.Then({c.Reply, c.NestedReply});

    form.Timer1Timer();

    EXPECT_EQ(StateOf(face), c.After) << Describe(StateOf(face));
    EXPECT_EQ(Narrow(face.Text(TSignalControl::Window)), "Varnolite");
    EXPECT_EQ(face.ErrorBoxes, c.Messages);
    EXPECT_EQ(face.Dialogs.Shown, static_cast<int>(c.Dialogs.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefreshState,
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

TEST_F(SignalFlowTest, creation_starts_the_animation_then_refreshes_then_starts_the_refresh_timer) {
    Create(SignalReply("0"));
    ASSERT_GE(face.Calls.size(), 5u);
    EXPECT_EQ(face.Calls[0], "Timer2 on");
    EXPECT_EQ(face.Calls[1], "text MainForm Varnolite - updating ...");
    EXPECT_EQ(face.Calls[2], "flush") << "the caption reaches the screen before the query blocks";
    EXPECT_EQ(face.Calls[3], "text MainForm Varnolite");
    EXPECT_EQ(face.Calls.back(), "Timer1 on");
    EXPECT_FALSE(face.Shown(TSignalControl::Window)) << "the face shows the window, not its creation";
    EXPECT_EQ(query.Passwords, std::vector<std::string>{"demo"});
    EXPECT_TRUE(query.AlwaysKeepAlive);
}

TEST_F(SignalFlowTest, caption_shows_updating_while_the_query_blocks) {
    std::string captionDuringQuery;
    query.DuringQuery = [&] { captionDuringQuery = Narrow(face.Text(TSignalControl::Window)); };
    Create(SignalReply("0"));
    EXPECT_EQ(captionDuringQuery, "Varnolite - updating ...");
    EXPECT_EQ(Narrow(face.Text(TSignalControl::Window)), "Varnolite");
}

TEST_F(SignalFlowTest, cancel_during_the_first_refresh_leaves_one_more_timed_refresh) {
    face.Dialogs.Then({{{}, mrCancel}});
    Create("error:6");
    EXPECT_TRUE(face.Running(Timer1));
    EXPECT_FALSE(face.Running(Timer2));
    EXPECT_FALSE(face.Shown(TSignalControl::Image2));
    EXPECT_FALSE(face.Terminated);
}

TEST_F(SignalFlowTest, service_error_in_the_first_refresh_ends_the_program) {
    Create("error:x");
    EXPECT_TRUE(face.Terminated);
    EXPECT_FALSE(face.Running(Timer2));
    EXPECT_FALSE(face.Shown(TSignalControl::Image2));
}

TEST_F(SignalFlowTest, service_error_hides_the_window_and_stops_the_timers_before_its_message) {
    CreateShown(SignalReply("1"));
    face.Calls.clear();
    Refresh("error:busy");
    const std::size_t message = Position(face, "error Application will quit now!\n\rError (error:busy)");
    ASSERT_LT(message, face.Calls.size());
    EXPECT_LT(Position(face, "hide MainForm"), message);
    EXPECT_LT(Position(face, "Timer1 off"), message);
    EXPECT_LT(Position(face, "Timer2 off"), message);
    EXPECT_EQ(face.Calls.back(), "terminate");
}

TEST_F(SignalFlowTest, rejected_password_stops_the_timers_before_the_message_and_the_dialog) {
    CreateShown(SignalReply("1"));
    bool timersDuringMessage = true;
    bool timersDuringDialog = true;
    face.WhileErrorShown = [&] { timersDuringMessage = face.Running(Timer1) || face.Running(Timer2); };
    face.WhileAsking = [&] { timersDuringDialog = face.Running(Timer1) || face.Running(Timer2); };
    face.Dialogs.Then({{{}, mrCancel}});
    Refresh("error:6");
    EXPECT_FALSE(timersDuringMessage);
    EXPECT_FALSE(timersDuringDialog);
    EXPECT_LT(Position(face, "error " + Narrow(kInvalidPassword)), Position(face, "password"));
}

TEST_F(SignalFlowTest, new_password_refreshes_at_once_with_it_then_restarts_only_the_refresh_timer) {
    CreateShown(SignalReply("0"));
    form.Timer2Timer();
    const std::u16string statusBefore = face.Text(TSignalControl::Text1);
    face.Dialogs.Then({{kNewPassword, mrOk}});
    query.Then({"error:6", SignalReply("2", "a|b")});
    bool refreshTimerDuringNestedQuery = true;
    query.DuringQuery = [&] { refreshTimerDuringNestedQuery = face.Running(Timer1); };

    form.Timer1Timer();

    EXPECT_EQ(query.Passwords, (std::vector<std::string>{"demo", "demo", "renewed"}));
    EXPECT_FALSE(refreshTimerDuringNestedQuery) << "Timer1 starts only after the nested refresh";
    EXPECT_EQ(Narrow(face.Text(TSignalControl::Label_Signal)), "PUT");
    EXPECT_EQ(face.Lines(), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_TRUE(face.Running(Timer1));
    EXPECT_FALSE(face.Running(Timer2));
    EXPECT_EQ(face.Text(TSignalControl::Text1), statusBefore);
}

TEST_F(SignalFlowTest, rejected_again_in_the_nested_refresh_asks_again_inside_it) {
    CreateShown(SignalReply("0"));
    face.Dialogs.Then({{u"second", mrOk}, {u"third", mrOk}});
    query.Then({"error:6", "error:6", SignalReply("1")});
    form.Timer1Timer();
    EXPECT_EQ(query.Passwords, (std::vector<std::string>{"demo", "demo", "second", "third"}));
    EXPECT_EQ(face.ErrorBoxes.size(), 2u);
    EXPECT_EQ(face.Dialogs.Shown, 2);
    EXPECT_EQ(StateOf(face), (TWindowState{true, false, true, true, false}));
}

TEST_F(SignalFlowTest, idle_window_stays_open_with_its_last_contents) {
    CreateShown(SignalReply("1", "1", "0", "1", "1", "kept"));
    face.Dialogs.Then({{{}, mrCancel}});
    Refresh("error:6");
    EXPECT_TRUE(face.Shown(TSignalControl::Window));
    EXPECT_EQ(Narrow(face.Text(TSignalControl::Label_Signal)), "CALL");
    EXPECT_EQ(face.Lines(), std::vector<std::u16string>{u"kept"});
    EXPECT_TRUE(face.Shown(TSignalControl::Image_Criteria3_false));
    EXPECT_FALSE(face.Running(Timer1));
    EXPECT_FALSE(face.Running(Timer2));
    EXPECT_FALSE(face.Terminated);
}

TEST_F(SignalFlowTest, service_error_met_by_the_dialog_hides_the_window_and_ends_the_program) {
    CreateShown(SignalReply("1"));
    face.Dialogs.Then({{u"again", mrCancel, true}});
    Refresh("error:6");
    EXPECT_FALSE(face.Shown(TSignalControl::Window));
    EXPECT_TRUE(face.Terminated);
    EXPECT_EQ(face.ErrorBoxes, std::vector<std::u16string>{kInvalidPassword}) << "the dialog told its own message";
}

struct TAlertCase {
    const char* Name;
    std::vector<std::string> Replies; // the first refresh's reply, then timed refreshes
    int Alerts;
};

class AlertOnChange : public SignalFlowTest, public ::testing::WithParamInterface<TAlertCase> {};

TEST_P(AlertOnChange, alert_sounds_when_the_shown_signal_changes) {
    const TAlertCase& c = GetParam();
    Create(c.Replies.front());
    for (std::size_t i = 1; i < c.Replies.size(); ++i) {
        Refresh(c.Replies[i]);
    }
    EXPECT_EQ(face.Alerts, c.Alerts);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, AlertOnChange,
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
    const std::size_t alert = Position(face, "alert");
    ASSERT_LT(alert, face.Calls.size());
    EXPECT_LT(Position(face, "text Label_Signal CALL"), alert);
    EXPECT_LT(Position(face, "lines Memo_trade_log 2"), alert);
}

struct TMarksCase {
    const char* Name;
    std::array<std::string, 4> Fields;
    std::array<bool, 4> Met;
};

class CriterionMarks : public SignalFlowTest, public ::testing::WithParamInterface<TMarksCase> {};

constexpr std::array kTicks{TSignalControl::Image_Criteria1_true, TSignalControl::Image_Criteria2_true,
                            TSignalControl::Image_Criteria3_true, TSignalControl::Image_Criteria4_true};
constexpr std::array kCrosses{TSignalControl::Image_Criteria1_false, TSignalControl::Image_Criteria2_false,
                              TSignalControl::Image_Criteria3_false, TSignalControl::Image_Criteria4_false};

TEST_P(CriterionMarks, each_criterion_shows_exactly_one_mark) {
    const TMarksCase& c = GetParam();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(face.Shown(kTicks[i]) || face.Shown(kCrosses[i])) << "no mark before a record";
    }
    // From the opposite state, so that every mark has to change.
    Create(
        SignalReply(c.Met[0] ? "0" : "1", c.Met[1] ? "0" : "1", c.Met[2] ? "0" : "1", c.Met[3] ? "0" : "1", "0", ""));
    Refresh(SignalReply(c.Fields[0], c.Fields[1], c.Fields[2], c.Fields[3], "0", ""));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(face.Shown(kTicks[i]), c.Met[i]) << "criterion " << i + 1;
        EXPECT_EQ(face.Shown(kCrosses[i]), !c.Met[i]) << "criterion " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Criteria, CriterionMarks,
                         ::testing::Values(TMarksCase{"AllMet", {"1", "1", "1", "1"}, {true, true, true, true}},
                                           TMarksCase{"NoneMet", {"0", "2", "", "x"}, {false, false, false, false}},
                                           TMarksCase{"Mixed", {"1", "0", "1", "A"}, {true, false, true, false}},
                                           TMarksCase{
                                               "OnlyExactOne", {" 1", "01", "1 ", "1"}, {false, false, false, true}}),
                         CaseName<TMarksCase>);

TEST_F(SignalFlowTest, short_accepted_reply_only_shows_the_chart) {
    CreateShown(SignalReply("1", "0", "1", "0", "2", "one|two"));
    face.Dialogs.Then({{{}, mrCancel}});
    Refresh("error:6");
    ASSERT_FALSE(face.Shown(TSignalControl::Image2));

    query.Then({"v1.7v;f1;f2;f3"});
    form.DoTimer();

    EXPECT_TRUE(face.Shown(TSignalControl::Image2));
    EXPECT_EQ(Narrow(face.Text(TSignalControl::Label_Signal)), "PUT");
    EXPECT_EQ(face.Lines(), (std::vector<std::u16string>{u"one", u"two"}));
    EXPECT_TRUE(face.Shown(TSignalControl::Image_Criteria1_true));
    EXPECT_TRUE(face.Shown(TSignalControl::Image_Criteria2_false));
    EXPECT_EQ(face.Alerts, 1);
}

TEST_F(SignalFlowTest, no_answer_changes_nothing) {
    Create(SignalReply("1", "0", "1", "0", "2", "one"));
    face.Calls.clear();
    Refresh("");
    Refresh("garbage");
    EXPECT_TRUE(face.Shown(TSignalControl::Image2));
    EXPECT_EQ(Narrow(face.Text(TSignalControl::Label_Signal)), "PUT");
    EXPECT_EQ(face.Lines(), std::vector<std::u16string>{u"one"});
    EXPECT_TRUE(face.Shown(TSignalControl::Image_Criteria4_false));
    const std::vector<std::string> onlyCaptions{"text MainForm Varnolite - updating ...", "flush",
                                                "text MainForm Varnolite"};
    std::vector<std::string> expected = onlyCaptions;
    expected.insert(expected.end(), onlyCaptions.begin(), onlyCaptions.end());
    EXPECT_EQ(face.Calls, expected);
}

TEST_F(SignalFlowTest, trade_log_lines_replace_the_old_ones_and_an_empty_field_empties_it) {
    Create(SignalReply("1", "first|second|third"));
    EXPECT_EQ(face.Lines(), (std::vector<std::u16string>{u"first", u"second", u"third"}));
    Refresh(SignalReply("1", "|x||y"));
    EXPECT_EQ(face.Lines(), (std::vector<std::u16string>{u"", u"x", u"", u"y"}));
    Refresh(SignalReply("1", ""));
    EXPECT_TRUE(face.Lines().empty());
}

TEST_F(SignalFlowTest, signal_label_shows_the_records_signal) {
    Create(SignalReply("2"));
    EXPECT_EQ(Narrow(face.Text(TSignalControl::Label_Signal)), "PUT");
    Refresh(SignalReply("1"));
    EXPECT_EQ(Narrow(face.Text(TSignalControl::Label_Signal)), "CALL");
    Refresh(SignalReply("CALL"));
    EXPECT_EQ(Narrow(face.Text(TSignalControl::Label_Signal)), "NO TRADE");
}

} // namespace
