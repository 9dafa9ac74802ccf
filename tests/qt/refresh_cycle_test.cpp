// The Qt signal window as the face of the refresh cycle: what a refresh draws on its widgets, and what the window
// does to itself and to the program when the flow ends it. Its timers and the dialogs over it are checked in the
// face contract (tests/face).
#include "qt/picture_view.h"
#include "qt/trade_log_view.h"
#include "tests/qt/signal_window_fixture.h"
#include "tests/util/text_lines_printer.h"

#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <array>
#include <gtest/gtest.h>

namespace {

TEST_F(SignalWindowTest, record_is_drawn_on_the_widgets) {
    Create(SignalReply("1", "0", "0", "1", "2", "first|second")).show();
    EXPECT_EQ(form_->Label_Signal->text(), QStringLiteral("PUT"));
    EXPECT_EQ(form_->Memo_trade_log->Lines(), TTextLines({u"first", u"second"}));
    const std::array<std::pair<TPictureView*, TPictureView*>, 4> marks{{
        {form_->Image_Criteria1_true, form_->Image_Criteria1_false},
        {form_->Image_Criteria2_true, form_->Image_Criteria2_false},
        {form_->Image_Criteria3_true, form_->Image_Criteria3_false},
        {form_->Image_Criteria4_true, form_->Image_Criteria4_false},
    }};
    const std::array<bool, 4> met{true, false, false, true};
    for (std::size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].first->isVisibleTo(form_), met[i]) << "criterion " << i + 1;
        EXPECT_EQ(marks[i].second->isVisibleTo(form_), !met[i]) << "criterion " << i + 1;
    }
    EXPECT_TRUE(form_->Image2->isVisibleTo(form_));
    EXPECT_EQ(alert_.Plays, 1);
}

TEST_F(SignalWindowTest, closing_the_window_ends_the_program) {
    Create(SignalReply("0")).show();
    form_->close();
    EXPECT_TRUE(application_.Terminated());
}

// Thirty lines, each wider than the trade log's box, after the given first lines.
std::string LongTradeLog(const std::string& firstLines) {
    std::string log = firstLines;
    for (int i = 0; i < 30; ++i) {
        log += "|12:00 EUR/USD CALL 1.08412 WIN, the longest entry of this log, wider than the box";
    }
    return log;
}

TEST_F(SignalWindowTest, trade_log_replaces_the_lines_and_shows_them_from_the_start) {
    Create(SignalReply("1", "first|second|third")).show();
    EXPECT_EQ(form_->Memo_trade_log->Lines(), TTextLines({u"first", u"second", u"third"}));

    // Scrolled away to the far end in both directions, as a reader might leave it.
    Refresh(SignalReply("1", LongTradeLog("old")));
    QScrollBar* vertical = form_->Memo_trade_log->verticalScrollBar();
    QScrollBar* horizontal = form_->Memo_trade_log->horizontalScrollBar();
    vertical->setValue(vertical->maximum());
    horizontal->setValue(horizontal->maximum());
    ASSERT_GT(vertical->value(), 0);
    ASSERT_GT(horizontal->value(), 0);

    form_->Memo_trade_log->SelectAll();
    Refresh(SignalReply("1", LongTradeLog("|x||y")));
    const TTextLines& lines = form_->Memo_trade_log->Lines();
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(std::vector<std::u16string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::u16string>{u"", u"x", u"", u"y"}));
    // The caret at the start with nothing selected: the first line is shown from its left end.
    EXPECT_EQ(vertical->value(), 0);
    EXPECT_EQ(horizontal->value(), 0);
    EXPECT_GT(vertical->maximum(), 0);
    EXPECT_TRUE(form_->Memo_trade_log->SelectedText().isEmpty());

    Refresh(SignalReply("1", ""));
    EXPECT_TRUE(form_->Memo_trade_log->Lines().empty());
}

} // namespace
