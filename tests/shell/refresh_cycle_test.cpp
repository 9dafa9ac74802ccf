// The signal window's refresh cycle: what each kind of reply does to the display, the timers and the program.
#include "case_name.h"
#include "modal_script.h"
#include "shell/password_unit.h"
#include "shell/startup.h"
#include "shell/trade_log_view.h"
#include "signal_window_fixture.h"
#include "tests/util/text_lines_printer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kInvalidPassword = QStringLiteral("Invalid password! Please enter correct password!");

// What the window looks like after a refresh, as far as the state table goes.
struct TWindowState {
    bool Timer1;
    bool Timer2;
    bool Image2;
    bool Visible;
    bool Terminated;
};

TWindowState StateOf(TMainForm& form, TApplicationLoop& application) {
    return {form.Timer1->isActive(), form.Timer2->isActive(), form.Image2->isVisibleTo(&form), form.isVisible(),
            application.Terminated()};
}

std::string Describe(const TWindowState& s) {
    return "Timer1 " + std::to_string(s.Timer1) + ", Timer2 " + std::to_string(s.Timer2) + ", Image2 " +
           std::to_string(s.Image2) + ", visible " + std::to_string(s.Visible) + ", terminated " +
           std::to_string(s.Terminated);
}

bool operator==(const TWindowState& a, const TWindowState& b) {
    return Describe(a) == Describe(b);
}

struct TRefreshCase {
    const char* Name;
    std::string Reply;
    std::vector<TScriptedDialog> Dialogs; // the password dialogs the refresh brings up
    std::string NestedReply;              // the reply to the refresh after an accepted new password
    TWindowState After;
    std::vector<QString> Messages;
};

class RefreshStateTest : public SignalWindowTest, public ::testing::WithParamInterface<TRefreshCase> {};

TEST_P(RefreshStateTest, TimedRefreshLeavesTheWindowInItsState) {
    const TRefreshCase& c = GetParam();
    Create(SignalReply("1")).show();
    for (const TScriptedDialog& dialog : c.Dialogs) {
        prompt.Then({dialog});
    }
    query.Then({c.Reply, c.NestedReply});

    form->Timer1Timer();

    EXPECT_EQ(StateOf(*form, application), c.After) << Describe(StateOf(*form, application));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Varnolite"));
    EXPECT_EQ(box.Messages, c.Messages);
    EXPECT_EQ(prompt.Shown, static_cast<int>(c.Dialogs.size()));
}

const QString kNewPassword = QStringLiteral("renewed");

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

TEST_F(SignalWindowTest, CreationStartsAnimationThenRefreshesThenStartsRefreshTimer) {
    bool animatingDuringFirstQuery = false;
    bool refreshTimerDuringFirstQuery = true;
    QString titleDuringQuery;
    query.DuringQuery = [&] {
        animatingDuringFirstQuery = form->Timer2->isActive();
        refreshTimerDuringFirstQuery = form->Timer1->isActive();
        titleDuringQuery = form->windowTitle();
    };
    Build();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->Timer2->isActive());
    query.Then({SignalReply("0")});

    form->FormCreate();

    EXPECT_TRUE(animatingDuringFirstQuery);
    EXPECT_FALSE(refreshTimerDuringFirstQuery);
    EXPECT_EQ(titleDuringQuery, QStringLiteral("Varnolite - updating ..."));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Varnolite"));
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 15000);
    EXPECT_EQ(form->Timer2->interval(), 1000);
    EXPECT_FALSE(form->isVisible()) << "the start-up code shows the window, not its creation";
    EXPECT_EQ(query.Passwords, std::vector<std::string>{"demo"});
    EXPECT_TRUE(query.AlwaysKeepAlive);
}

TEST_F(SignalWindowTest, TimerTickRefreshes) {
    Create(SignalReply("0"));
    form->Timer1->setInterval(1);
    query.Then({SignalReply("1")});
    EXPECT_TRUE(WaitFor([&] { return form->Label_Signal->text() == QStringLiteral("CALL"); }));
}

TEST_F(SignalWindowTest, CancelDuringTheFirstRefreshLeavesOneMoreTimedRefresh) {
    prompt.Then({{{}, mrCancel}});
    Create("error:6");
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_FALSE(form->Image2->isVisibleTo(form));
    EXPECT_FALSE(application.Terminated());
}

TEST_F(SignalWindowTest, ServiceErrorInTheFirstRefreshEndsTheProgram) {
    Create("error:x");
    EXPECT_TRUE(application.Terminated());
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_FALSE(form->Image2->isVisibleTo(form));
}

TEST_F(SignalWindowTest, ServiceErrorHidesTheWindowBeforeItsMessage) {
    Create(SignalReply("1")).show();
    bool visibleDuringMessage = true;
    bool timersDuringMessage = true;
    box.WhileShown = [&] {
        visibleDuringMessage = form->isVisible();
        timersDuringMessage = form->Timer1->isActive() || form->Timer2->isActive();
    };
    Refresh("error:busy");
    EXPECT_FALSE(visibleDuringMessage);
    EXPECT_FALSE(timersDuringMessage);
}

TEST_F(SignalWindowTest, RejectedPasswordStopsTimersBeforeTheMessageAndTheDialog) {
    bool timersDuringDialog = true;
    services.AskPassword = [&] {
        timersDuringDialog = form->Timer1->isActive() || form->Timer2->isActive();
        return TPasswordOutcome{mrCancel, false};
    };
    Create(SignalReply("1")).show();
    bool timersDuringMessage = true;
    box.WhileShown = [&] { timersDuringMessage = form->Timer1->isActive() || form->Timer2->isActive(); };
    Refresh("error:6");
    EXPECT_FALSE(timersDuringMessage);
    EXPECT_FALSE(timersDuringDialog);
}

TEST_F(SignalWindowTest, NewPasswordRefreshesAtOnceWithItAndFreezesTheStatusLine) {
    Create(SignalReply("0")).show();
    form->Timer2Timer();
    const QString statusBefore = form->Text1->text();
    prompt.Then({{kNewPassword, mrOk}});
    query.Then({"error:6", SignalReply("2", "a|b")});

    form->Timer1Timer();

    EXPECT_EQ(query.Passwords, (std::vector<std::string>{"demo", "demo", "renewed"}));
    EXPECT_EQ(form->Label_Signal->text(), QStringLiteral("PUT"));
    EXPECT_EQ(form->Memo_trade_log->Lines(), TTextLines({u"a", u"b"}));
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_EQ(form->Text1->text(), statusBefore);
}

TEST_F(SignalWindowTest, IdleWindowStaysOpenWithItsLastContents) {
    Create(SignalReply("1", "1", "0", "1", "1", "kept")).show();
    prompt.Then({{{}, mrCancel}});
    Refresh("error:6");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Label_Signal->text(), QStringLiteral("CALL"));
    EXPECT_EQ(form->Memo_trade_log->Lines(), TTextLines({u"kept"}));
    EXPECT_TRUE(form->Image_Criteria3_false->isVisibleTo(form));
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_FALSE(application.Terminated());
}

TEST_F(SignalWindowTest, ClosingTheWindowEndsTheProgram) {
    Create(SignalReply("0")).show();
    form->close();
    EXPECT_TRUE(application.Terminated());
}

TEST_F(SignalWindowTest, ServiceErrorMetByTheRealDialogEndsTheProgram) {
    services.AskPassword = PasswordDialogPrompt(services.Query, box);
    Create(SignalReply("1")).show();
    TModalScript<TPasswordDlg> script;
    script.Then([](TPasswordDlg& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); });
    query.Then({"error:6"});
    form->Timer1Timer();
    EXPECT_TRUE(form->isVisible()) << "a cancel leaves the window idle";
    EXPECT_FALSE(application.Terminated());

    script.Then([](TPasswordDlg& d) { TypeAndPressEnter(d, QStringLiteral("again")); });
    query.Then({"error:6", "error:closed"});
    form->DoTimer();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(application.Terminated());
    EXPECT_EQ(box.Messages.back(), QStringLiteral("Application will quit now!\n\rError (error:closed)"));
}

struct TAlertCase {
    const char* Name;
    std::vector<std::string> Replies; // the first refresh's reply, then timed refreshes
    int Alerts;
};

class AlertTest : public SignalWindowTest, public ::testing::WithParamInterface<TAlertCase> {};

TEST_P(AlertTest, AlertSoundsWhenTheShownSignalChanges) {
    const TAlertCase& c = GetParam();
    Create(c.Replies.front());
    for (std::size_t i = 1; i < c.Replies.size(); ++i) {
        Refresh(c.Replies[i]);
    }
    EXPECT_EQ(alert.Plays, c.Alerts);
}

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
    std::array<std::string, 4> Fields;
    std::array<bool, 4> Met;
};

class MarksTest : public SignalWindowTest, public ::testing::WithParamInterface<TMarksCase> {};

TEST_P(MarksTest, EachCriterionShowsExactlyOneMark) {
    const TMarksCase& c = GetParam();
    Build();
    const std::array<QLabel*, 4> ticks{form->Image_Criteria1_true, form->Image_Criteria2_true,
                                       form->Image_Criteria3_true, form->Image_Criteria4_true};
    const std::array<QLabel*, 4> crosses{form->Image_Criteria1_false, form->Image_Criteria2_false,
                                         form->Image_Criteria3_false, form->Image_Criteria4_false};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(ticks[i]->isVisibleTo(form) || crosses[i]->isVisibleTo(form)) << "no mark before a record";
    }
    // From the opposite state, so that every mark has to change.
    query.Then(
        {SignalReply(c.Met[0] ? "0" : "1", c.Met[1] ? "0" : "1", c.Met[2] ? "0" : "1", c.Met[3] ? "0" : "1", "0", "")});
    form->FormCreate();
    Refresh(SignalReply(c.Fields[0], c.Fields[1], c.Fields[2], c.Fields[3], "0", ""));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ticks[i]->isVisibleTo(form), c.Met[i]) << "criterion " << i + 1;
        EXPECT_EQ(crosses[i]->isVisibleTo(form), !c.Met[i]) << "criterion " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Criteria, MarksTest,
                         ::testing::Values(TMarksCase{"AllMet", {"1", "1", "1", "1"}, {true, true, true, true}},
                                           TMarksCase{"NoneMet", {"0", "2", "", "x"}, {false, false, false, false}},
                                           TMarksCase{"Mixed", {"1", "0", "1", "A"}, {true, false, true, false}},
                                           TMarksCase{
                                               "OnlyExactOne", {" 1", "01", "1 ", "1"}, {false, false, false, true}}),
                         CaseName<TMarksCase>);

TEST_F(SignalWindowTest, ShortAcceptedReplyOnlyShowsTheChart) {
    Create(SignalReply("1", "0", "1", "0", "2", "one|two")).show();
    prompt.Then({{{}, mrCancel}});
    Refresh("error:6");
    ASSERT_FALSE(form->Image2->isVisibleTo(form));

    query.Then({"v1.7v;f1;f2;f3"});
    form->DoTimer();

    EXPECT_TRUE(form->Image2->isVisibleTo(form));
    EXPECT_EQ(form->Label_Signal->text(), QStringLiteral("PUT"));
    EXPECT_EQ(form->Memo_trade_log->Lines(), TTextLines({u"one", u"two"}));
    EXPECT_TRUE(form->Image_Criteria1_true->isVisibleTo(form));
    EXPECT_TRUE(form->Image_Criteria2_false->isVisibleTo(form));
    EXPECT_EQ(alert.Plays, 1);
}

TEST_F(SignalWindowTest, NoAnswerChangesNothing) {
    Create(SignalReply("1", "0", "1", "0", "2", "one"));
    Refresh("");
    Refresh("garbage");
    EXPECT_TRUE(form->Image2->isVisibleTo(form));
    EXPECT_EQ(form->Label_Signal->text(), QStringLiteral("PUT"));
    EXPECT_EQ(form->Memo_trade_log->Lines(), TTextLines({u"one"}));
    EXPECT_TRUE(form->Image_Criteria4_false->isVisibleTo(form));
}

// Thirty lines, each wider than the trade log's box, after the given first lines.
std::string LongTradeLog(const std::string& firstLines) {
    std::string log = firstLines;
    for (int i = 0; i < 30; ++i) {
        log += "|12:00 EUR/USD CALL 1.08412 WIN, the longest entry of this log, wider than the box";
    }
    return log;
}

TEST_F(SignalWindowTest, TradeLogReplacesTheLinesAndShowsThemFromTheStart) {
    Create(SignalReply("1", "first|second|third")).show();
    EXPECT_EQ(form->Memo_trade_log->Lines(), TTextLines({u"first", u"second", u"third"}));

    // Scrolled away to the far end in both directions, as a reader might leave it.
    Refresh(SignalReply("1", LongTradeLog("old")));
    QScrollBar* vertical = form->Memo_trade_log->verticalScrollBar();
    QScrollBar* horizontal = form->Memo_trade_log->horizontalScrollBar();
    vertical->setValue(vertical->maximum());
    horizontal->setValue(horizontal->maximum());
    ASSERT_GT(vertical->value(), 0);
    ASSERT_GT(horizontal->value(), 0);

    form->Memo_trade_log->SelectAll();
    Refresh(SignalReply("1", LongTradeLog("|x||y")));
    const TTextLines& lines = form->Memo_trade_log->Lines();
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(std::vector<std::u16string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::u16string>{u"", u"x", u"", u"y"}));
    // The caret at the start with nothing selected: the first line is shown from its left end.
    EXPECT_EQ(vertical->value(), 0);
    EXPECT_EQ(horizontal->value(), 0);
    EXPECT_GT(vertical->maximum(), 0);
    EXPECT_TRUE(form->Memo_trade_log->SelectedText().isEmpty());

    Refresh(SignalReply("1", ""));
    EXPECT_TRUE(form->Memo_trade_log->Lines().empty());
}

TEST_F(SignalWindowTest, SignalLabelShowsTheRecordsSignal) {
    Create(SignalReply("2"));
    EXPECT_EQ(form->Label_Signal->text(), QStringLiteral("PUT"));
    Refresh(SignalReply("1"));
    EXPECT_EQ(form->Label_Signal->text(), QStringLiteral("CALL"));
    Refresh(SignalReply("CALL"));
    EXPECT_EQ(form->Label_Signal->text(), QStringLiteral("NO TRADE"));
}

} // namespace
