// The signal window's refresh cycle: what each kind of reply does to the display, the timers and the program.
#include "shell/password_unit.h"
#include "shell/startup.h"
#include "shell/trade_log_view.h"
#include "tests/shell/case_name.h"
#include "tests/shell/modal_script.h"
#include "tests/shell/signal_window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Expected once per rejected refresh, however often the password dialog then comes up again.
const QString kInvalidPassword = QStringLiteral("Invalid password! Please enter correct password!");

// What the window looks like after a refresh, as far as the state table goes.
struct TWindowState {
    bool Timer1;
    bool Timer2;
    bool Image2;
    bool Visible;
    bool Terminated;
};

// Image2 is asked with isVisibleTo, which ignores whether the window itself is shown. A hidden
// window therefore doesn't hide the chart in this record: false means the chart was hidden on its
// own account.
TWindowState StateOf(TMainForm& form, TApplicationLoop& application) {
    return {form.Timer1->isActive(), form.Timer2->isActive(), form.Image2->isVisibleTo(&form), form.isVisible(),
            application.Terminated()};
}

// Serves as failure text and as the basis of the comparison below.
std::string Describe(const TWindowState& s) {
    return "Timer1 " + std::to_string(s.Timer1) + ", Timer2 " + std::to_string(s.Timer2) + ", Image2 " +
           std::to_string(s.Image2) + ", visible " + std::to_string(s.Visible) + ", terminated " +
           std::to_string(s.Terminated);
}

// Two states are equal when their descriptions are, so a field added to TWindowState is compared
// only after Describe names it too.
bool operator==(const TWindowState& a, const TWindowState& b) {
    return Describe(a) == Describe(b);
}

struct TRefreshCase {
    const char* Name;
    std::string Reply;
    // Used in order, one for each showing; the test also checks that none is left over and none is
    // added.
    std::vector<TScriptedDialog> Dialogs; // the password dialogs the refresh brings up
    // Left empty where no second refresh takes place; the reply then stays unused in the script.
    std::string NestedReply;              // the reply to the refresh after an accepted new password
    TWindowState After;
    std::vector<QString> Messages;
};

class RefreshStateTest : public SignalWindowTest, public ::testing::WithParamInterface<TRefreshCase> {};

TEST_P(RefreshStateTest, timed_refresh_leaves_the_window_in_its_state) {
    const TRefreshCase& c = GetParam();
    // The accepted first reply puts the window in the running state, with both timers on and the
    // chart visible, so each false in the table is a change made by the refresh under test.
    Create(SignalReply("1")).show();
    for (const TScriptedDialog& dialog : c.Dialogs) {
        prompt_.Then({dialog});
    }
    // Both replies are queued at once because the second query happens inside the first refresh,
    // before Timer1Timer returns.
    query_.Then({c.Reply, c.NestedReply});

    // The handler is called directly, which spares the wait for the real interval.
    form_->Timer1Timer();

    EXPECT_EQ(StateOf(*form_, application_), c.After) << Describe(StateOf(*form_, application_));
    // The title changes while a refresh is under way, so it must be back to the plain one for each
    // kind of reply, errors included.
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Varnolite"));
    EXPECT_EQ(box_.Messages, c.Messages);
    EXPECT_EQ(prompt_.Shown, static_cast<int>(c.Dialogs.size()));
}

// Differs from the password the tests begin with, so the recorded queries show which of the two
// was sent.
const QString kNewPassword = QStringLiteral("renewed");

// A rejection stops both timers and hides the chart. Cancel leaves it so; mrAbort brings the
// dialog up again without a new message; mrOk refreshes at once, which restores the chart and
// Timer1 but not Timer2. Both dialogs that end the refresh without a new password return mrCancel,
// and just the third value, the service error flag, makes one of them end the program.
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
                      TRefreshCase{
                          "InvalidThenUnansweredThenNewPassword",
                          "error:6",
                          {{QStringLiteral("x"), mrAbort}, {QStringLiteral("y"), mrAbort}, {kNewPassword, mrOk}},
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
                                   {QStringLiteral("Application will quit now!\n\rError (error:1)")}}),
    CaseName<TRefreshCase>);

TEST_F(SignalWindowTest, creation_starts_animation_then_refreshes_then_starts_refresh_timer) {
    // The flags start opposite to what is expected, so the test fails if the query never runs.
    bool animatingDuringFirstQuery = false;
    bool refreshTimerDuringFirstQuery = true;
    QString titleDuringQuery;
    query_.DuringQuery = [&] {
        animatingDuringFirstQuery = form_->Timer2->isActive();
        refreshTimerDuringFirstQuery = form_->Timer1->isActive();
        titleDuringQuery = form_->windowTitle();
    };
    // Building alone must start neither timer; that is left to FormCreate.
    Build();
    EXPECT_FALSE(form_->Timer1->isActive());
    EXPECT_FALSE(form_->Timer2->isActive());
    query_.Then({SignalReply("0")});

    form_->FormCreate();

    EXPECT_TRUE(animatingDuringFirstQuery);
    // With the refresh timer still off, no tick can begin a second refresh while the first one
    // waits for its reply.
    EXPECT_FALSE(refreshTimerDuringFirstQuery);
    EXPECT_EQ(titleDuringQuery, QStringLiteral("Varnolite - updating ..."));
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Varnolite"));
    EXPECT_TRUE(form_->Timer1->isActive());
    EXPECT_EQ(form_->Timer1->interval(), 15000);
    EXPECT_EQ(form_->Timer2->interval(), 1000);
    EXPECT_FALSE(form_->isVisible()) << "the start-up code shows the window, not its creation";
    // One query with the starting password: creation refreshes exactly once.
    EXPECT_EQ(query_.Passwords, std::vector<std::string>{"demo"});
    EXPECT_TRUE(query_.AlwaysKeepAlive);
}

TEST_F(SignalWindowTest, timer_tick_refreshes) {
    Create(SignalReply("0"));
    // One millisecond instead of 15000, so that the timer's own tick leads to the refresh. Just
    // one reply is scripted; further ticks get empty answers, which leave the label alone.
    form_->Timer1->setInterval(1);
    query_.Then({SignalReply("1")});
    EXPECT_TRUE(WaitFor([&] { return form_->Label_Signal->text() == QStringLiteral("CALL"); }));
}

TEST_F(SignalWindowTest, cancel_during_the_first_refresh_leaves_one_more_timed_refresh) {
    prompt_.Then({{{}, mrCancel}});
    Create("error:6");
    // The cancelled refresh stops both timers, but creation starts Timer1 after the refresh
    // returns, whatever its outcome. A cancel in a later timed refresh leaves Timer1 off.
    EXPECT_TRUE(form_->Timer1->isActive());
    EXPECT_FALSE(form_->Timer2->isActive());
    EXPECT_FALSE(form_->Image2->isVisibleTo(form_));
    EXPECT_FALSE(application_.Terminated());
}

TEST_F(SignalWindowTest, service_error_in_the_first_refresh_ends_the_program) {
    Create("error:x");
    // The end is asked for even though the window has not been shown yet.
    EXPECT_TRUE(application_.Terminated());
    EXPECT_FALSE(form_->Timer2->isActive());
    EXPECT_FALSE(form_->Image2->isVisibleTo(form_));
}

TEST_F(SignalWindowTest, service_error_hides_the_window_before_its_message) {
    // Shown first, or finding it hidden during the message would prove nothing.
    Create(SignalReply("1")).show();
    // True until the message is shown, so a message that never comes fails the test too.
    bool visibleDuringMessage = true;
    bool timersDuringMessage = true;
    box_.WhileShown = [&] {
        visibleDuringMessage = form_->isVisible();
        timersDuringMessage = form_->Timer1->isActive() || form_->Timer2->isActive();
    };
    Refresh("error:busy");
    EXPECT_FALSE(visibleDuringMessage);
    EXPECT_FALSE(timersDuringMessage);
}

TEST_F(SignalWindowTest, rejected_password_stops_timers_before_the_message_and_the_dialog) {
    bool timersDuringDialog = true;
    // Takes the place of the scripted prompt before Create builds the window. It has to look at
    // the timers while the refresh is waiting for the dialog, which the script can't do.
    services_.AskPassword = [&] {
        timersDuringDialog = form_->Timer1->isActive() || form_->Timer2->isActive();
        return TPasswordOutcome{mrCancel, false};
    };
    Create(SignalReply("1")).show();
    bool timersDuringMessage = true;
    box_.WhileShown = [&] { timersDuringMessage = form_->Timer1->isActive() || form_->Timer2->isActive(); };
    Refresh("error:6");
    EXPECT_FALSE(timersDuringMessage);
    EXPECT_FALSE(timersDuringDialog);
}

TEST_F(SignalWindowTest, new_password_refreshes_at_once_with_it_and_freezes_the_status_line) {
    Create(SignalReply("0")).show();
    // One animation step by hand, so that the status line is compared after it has been through a
    // tick.
    form_->Timer2Timer();
    const QString statusBefore = form_->Text1->text();
    prompt_.Then({{kNewPassword, mrOk}});
    // The first reply rejects the old password, the second answers the refresh that follows the
    // dialog.
    query_.Then({"error:6", SignalReply("2", "a|b")});

    form_->Timer1Timer();

    // The first query is from creation, the second from the timed refresh that is rejected, and
    // the third from the refresh with the new password.
    EXPECT_EQ(query_.Passwords, (std::vector<std::string>{"demo", "demo", "renewed"}));
    EXPECT_EQ(form_->Label_Signal->text(), QStringLiteral("PUT"));
    EXPECT_EQ(form_->Memo_trade_log->Lines(), QStringList({"a", "b"}));
    EXPECT_TRUE(form_->Timer1->isActive());
    EXPECT_FALSE(form_->Timer2->isActive());
    // Timer2 stays off after the new password, so nothing advances the status line, although the
    // rest of the window is up to date.
    EXPECT_EQ(form_->Text1->text(), statusBefore);
}

TEST_F(SignalWindowTest, idle_window_stays_open_with_its_last_contents) {
    // The third criterion is not met and the signal code is 1, which gives a cross and CALL to
    // look for after the rejection.
    Create(SignalReply("1", "1", "0", "1", "1", "kept")).show();
    prompt_.Then({{{}, mrCancel}});
    Refresh("error:6");
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(form_->Label_Signal->text(), QStringLiteral("CALL"));
    EXPECT_EQ(form_->Memo_trade_log->Lines(), QStringList({"kept"}));
    EXPECT_TRUE(form_->Image_Criteria3_false->isVisibleTo(form_));
    EXPECT_FALSE(form_->Timer1->isActive());
    EXPECT_FALSE(form_->Timer2->isActive());
    EXPECT_FALSE(application_.Terminated());
}

TEST_F(SignalWindowTest, closing_the_window_ends_the_program) {
    Create(SignalReply("0")).show();
    form_->close();
    EXPECT_TRUE(application_.Terminated());
}

TEST_F(SignalWindowTest, service_error_met_by_the_real_dialog_ends_the_program) {
    // Replaces the scripted prompt with the real dialog, which shares the query and the error box
    // with the window. Replies are therefore used up by both in turn.
    services_.AskPassword = PasswordDialogPrompt(services_.Query, box_);
    Create(SignalReply("1")).show();
    TModalScript<TPasswordDlg> script;
    // No reply is needed for this showing, since Cancel ends the dialog without a query.
    script.Then([](TPasswordDlg& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); });
    query_.Then({"error:6"});
    form_->Timer1Timer();
    EXPECT_TRUE(form_->isVisible()) << "a cancel leaves the window idle";
    EXPECT_FALSE(application_.Terminated());

    script.Then([](TPasswordDlg& d) { TypeAndPressEnter(d, QStringLiteral("again")); });
    // The refresh takes the first reply and opens the dialog; the dialog's own query takes the
    // second. The dialog ends with mrCancel as it did before, so the service error flag alone
    // separates ending the program from staying idle.
    query_.Then({"error:6", "error:closed"});
    // Called directly because the cancelled refresh before it left the timer stopped.
    form_->DoTimer();
    EXPECT_FALSE(form_->isVisible());
    EXPECT_TRUE(application_.Terminated());
    // The last message, since each of the two rejections has already added its own.
    EXPECT_EQ(box_.Messages.back(), QStringLiteral("Application will quit now!\n\rError (error:closed)"));
}

struct TAlertCase {
    const char* Name;
    // Must hold at least one reply, because the first is given to Create without a check.
    std::vector<std::string> Replies; // the first refresh's reply, then timed refreshes
    // Counted over the whole sequence, the first refresh included.
    int Alerts;
};

class AlertTest : public SignalWindowTest, public ::testing::WithParamInterface<TAlertCase> {};

TEST_P(AlertTest, alert_sounds_when_the_shown_signal_changes) {
    const TAlertCase& c = GetParam();
    Create(c.Replies.front());
    for (std::size_t i = 1; i < c.Replies.size(); ++i) {
        Refresh(c.Replies[i]);
    }
    EXPECT_EQ(alert_.Plays, c.Alerts);
}

// The alert follows the shown signal, not the number of replies. CALL followed by code 7, which
// shows as no trade, makes two alerts. An empty or short reply between two PUTs leaves PUT on
// display, so the second is no change and the count stays at one. A start without a trade is
// silent.
INSTANTIATE_TEST_SUITE_P(
    Signals, AlertTest,
    ::testing::Values(TAlertCase{"CallAtStart", {SignalReply("1")}, 1}, TAlertCase{"PutAtStart", {SignalReply("2")}, 1},
                      TAlertCase{"NoTradeAtStart", {SignalReply("0")}, 0},
                      TAlertCase{"SameSignalTwice", {SignalReply("1"), SignalReply("1")}, 1},
                      TAlertCase{"CallThenNoTrade", {SignalReply("1"), SignalReply("7")}, 2},
                      TAlertCase{"CallThenPut", {SignalReply("1"), SignalReply("2")}, 2},
                      TAlertCase{"NoAnswerBetween", {SignalReply("2"), "", SignalReply("2")}, 1},
                      TAlertCase{"ShortReplyBetween", {SignalReply("2"), "v1.7v;a;b", SignalReply("2")}, 1}),
    CaseName<TAlertCase>);

struct TMarksCase {
    const char* Name;
    // The criteria as they stand in the reply, in order, unparsed.
    std::array<std::string, 4> Fields;
    std::array<bool, 4> Met;
};

class MarksTest : public SignalWindowTest, public ::testing::WithParamInterface<TMarksCase> {};

TEST_P(MarksTest, each_criterion_shows_exactly_one_mark) {
    const TMarksCase& c = GetParam();
    Build();
    // Ticks and crosses share their order, so index i stands for criterion i + 1 in both arrays
    // and in the case's fields.
    const std::array<QLabel*, 4> ticks{form_->Image_Criteria1_true, form_->Image_Criteria2_true,
                                       form_->Image_Criteria3_true, form_->Image_Criteria4_true};
    const std::array<QLabel*, 4> crosses{form_->Image_Criteria1_false, form_->Image_Criteria2_false,
                                         form_->Image_Criteria3_false, form_->Image_Criteria4_false};
    for (std::size_t i = 0; i < 4; ++i) {
        // Neither mark may show yet: an unmet criterion and one not yet known must look different.
        EXPECT_FALSE(ticks[i]->isVisibleTo(form_) || crosses[i]->isVisibleTo(form_)) << "no mark before a record";
    }
    // From the opposite state, so that every mark has to change.
    query_.Then(
        {SignalReply(c.Met[0] ? "0" : "1", c.Met[1] ? "0" : "1", c.Met[2] ? "0" : "1", c.Met[3] ? "0" : "1", "0", "")});
    form_->FormCreate();
    Refresh(SignalReply(c.Fields[0], c.Fields[1], c.Fields[2], c.Fields[3], "0", ""));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ticks[i]->isVisibleTo(form_), c.Met[i]) << "criterion " << i + 1;
        EXPECT_EQ(crosses[i]->isVisibleTo(form_), !c.Met[i]) << "criterion " << i + 1;
    }
}

// A criterion is met just by the text "1". Spaces around it or a leading zero, as in " 1" or "01",
// make it unmet, which a conversion to a number would not do.
INSTANTIATE_TEST_SUITE_P(Criteria, MarksTest,
                         ::testing::Values(TMarksCase{"AllMet", {"1", "1", "1", "1"}, {true, true, true, true}},
                                           TMarksCase{"NoneMet", {"0", "2", "", "x"}, {false, false, false, false}},
                                           TMarksCase{"Mixed", {"1", "0", "1", "A"}, {true, false, true, false}},
                                           TMarksCase{
                                               "OnlyExactOne", {" 1", "01", "1 ", "1"}, {false, false, false, true}}),
                         CaseName<TMarksCase>);

TEST_F(SignalWindowTest, short_accepted_reply_only_shows_the_chart) {
    // Fills the window with PUT, two log lines and mixed marks, so that any of them being
    // overwritten would show.
    Create(SignalReply("1", "0", "1", "0", "2", "one|two")).show();
    prompt_.Then({{{}, mrCancel}});
    // The rejected refresh hides the chart; without that, its return below could not be seen.
    Refresh("error:6");
    ASSERT_FALSE(form_->Image2->isVisibleTo(form_));

    // It has the version tag, so it counts as accepted, but it ends after three fields and holds
    // neither criteria nor a signal.
    query_.Then({"v1.7v;f1;f2;f3"});
    form_->DoTimer();

    EXPECT_TRUE(form_->Image2->isVisibleTo(form_));
    EXPECT_EQ(form_->Label_Signal->text(), QStringLiteral("PUT"));
    EXPECT_EQ(form_->Memo_trade_log->Lines(), QStringList({"one", "two"}));
    EXPECT_TRUE(form_->Image_Criteria1_true->isVisibleTo(form_));
    EXPECT_TRUE(form_->Image_Criteria2_false->isVisibleTo(form_));
    // The single alert is from the first refresh; neither the rejection nor the short reply adds
    // one.
    EXPECT_EQ(alert_.Plays, 1);
}

TEST_F(SignalWindowTest, no_answer_changes_nothing) {
    Create(SignalReply("1", "0", "1", "0", "2", "one"));
    Refresh("");
    // Text with neither the tag nor the opening "error:" is treated like an empty reply, so it
    // brings no message and leaves the contents alone.
    Refresh("garbage");
    EXPECT_TRUE(form_->Image2->isVisibleTo(form_));
    EXPECT_EQ(form_->Label_Signal->text(), QStringLiteral("PUT"));
    EXPECT_EQ(form_->Memo_trade_log->Lines(), QStringList({"one"}));
    EXPECT_TRUE(form_->Image_Criteria4_false->isVisibleTo(form_));
}

// Thirty lines, each wider than the trade log's box, after the given first lines.
std::string LongTradeLog(const std::string& firstLines) {
    std::string log = firstLines;
    for (int i = 0; i < 30; ++i) {
        // The separator comes first, so the given lines keep their own ending and the log doesn't
        // finish with an empty line.
        log += "|12:00 EUR/USD CALL 1.08412 WIN, the longest entry of this log, wider than the box";
    }
    return log;
}

TEST_F(SignalWindowTest, trade_log_replaces_the_lines_and_shows_them_from_the_start) {
    Create(SignalReply("1", "first|second|third")).show();
    EXPECT_EQ(form_->Memo_trade_log->Lines(), QStringList({"first", "second", "third"}));

    // Scrolled away to the far end in both directions, as a reader might leave it.
    Refresh(SignalReply("1", LongTradeLog("old")));
    QScrollBar* vertical = form_->Memo_trade_log->verticalScrollBar();
    QScrollBar* horizontal = form_->Memo_trade_log->horizontalScrollBar();
    vertical->setValue(vertical->maximum());
    horizontal->setValue(horizontal->maximum());
    // Both bars must really have moved, or finding them at zero later would prove nothing.
    ASSERT_GT(vertical->value(), 0);
    ASSERT_GT(horizontal->value(), 0);

    Refresh(SignalReply("1", LongTradeLog("|x||y")));
    const QStringList lines = form_->Memo_trade_log->Lines();
    // The opening "|x||y" splits into four lines, two of them empty, and thirty more follow: 34.
    // Empty entries are kept.
    ASSERT_EQ(lines.size(), 34);
    EXPECT_EQ(lines.first(4), QStringList({"", "x", "", "y"}));
    // The caret at the start with nothing selected: the first line is shown from its left end.
    EXPECT_EQ(vertical->value(), 0);
    EXPECT_EQ(horizontal->value(), 0);
    // There is still something to scroll, so the zero above is a position and not the sign of a
    // short log.
    EXPECT_GT(vertical->maximum(), 0);

    Refresh(SignalReply("1", ""));
    // An empty log field gives no lines at all, not one empty line.
    EXPECT_TRUE(form_->Memo_trade_log->Lines().isEmpty());
}

TEST_F(SignalWindowTest, signal_label_shows_the_records_signal) {
    Create(SignalReply("2"));
    EXPECT_EQ(form_->Label_Signal->text(), QStringLiteral("PUT"));
    Refresh(SignalReply("1"));
    EXPECT_EQ(form_->Label_Signal->text(), QStringLiteral("CALL"));
    // The field is a code, not a word: "CALL" is neither 1 nor 2, so it shows as no trade.
    Refresh(SignalReply("CALL"));
    EXPECT_EQ(form_->Label_Signal->text(), QStringLiteral("NO TRADE"));
}

} // namespace
