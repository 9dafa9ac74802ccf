// The signal window's look, checked on grabs of it: marks, signal label, chart, notice, fonts, frame and focus.
#include "flow/window_placement.h"
#include "qt/picture_view.h"
#include "qt/trade_log_view.h"
#include "tests/qt/signal_window_fixture.h"
#include "tests/qt/window_pixels.h"
#include "tests/util/text_lines_printer.h"

#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Regions of the background art.
const QRect kSignalBox(QPoint(595, 519), QPoint(861, 604));
// Built from two corner points, both of which belong to the rectangle: columns 56 to 571 make 516
// pixels, rows 205 to 604 make 400.
const QRect kChartPanel(QPoint(56, 205), QPoint(571, 604));
const QRect kSecondCriteriaBox(QPoint(595, 305), QPoint(861, 365));
const QRect kNotice(QPoint(265, 300), QPoint(664, 348));

// Whether the trade log comes to show just the given scroll bars; it shows or hides them a moment after a fill.
bool ShowsScrollBars(TTradeLogView& log, bool horizontal, bool vertical) {
    // Runs the event loop while it polls, which gives the log the chance to lay itself out again;
    // false means the wanted pair of bars did not appear in time.
    return QTest::qWaitFor([&] {
        return log.horizontalScrollBar()->isVisible() == horizontal && log.verticalScrollBar()->isVisible() == vertical;
    });
}

class SignalWindowLookTest : public SignalWindowTest {
protected:
    // Uses Build and not Create, so no reply has been drawn and each test starts from the window
    // as its constructor leaves it, still hidden.
    void SetUp() override {
        Build();
        background_ = QImage(QStringLiteral(":/images/signal_background.png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(background_.isNull());
    }

    QImage background_;
};

TEST_F(SignalWindowLookTest, each_mark_covers_its_criterions_rectangle_only) {
    const std::array<std::pair<TPictureView*, TPictureView*>, 4> marks{{
        {form_->Image_Criteria1_true, form_->Image_Criteria1_false},
        {form_->Image_Criteria2_true, form_->Image_Criteria2_false},
        {form_->Image_Criteria3_true, form_->Image_Criteria3_false},
        {form_->Image_Criteria4_true, form_->Image_Criteria4_false},
    }};
    // Only the top differs between the criteria: the first mark takes rows 237 to 293, the second
    // 307 to 363, all in columns 806 to 851.
    const std::array<int, 4> tops{237, 307, 378, 447};
    const QImage tick(QStringLiteral(":/images/mark_tick.png"));
    const QImage cross(QStringLiteral(":/images/mark_cross.png"));
    const QImage bare = Grab(*form_);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const QRect place(806, tops[i], 46, 57);
        for (auto [mark, picture] : {std::pair{marks[i].first, tick}, std::pair{marks[i].second, cross}}) {
            // One mark at a time is shown and hidden again, so each grab differs from the bare one
            // by that mark alone.
            mark->show();
            const QImage face = Grab(*form_);
            mark->hide();
            EXPECT_TRUE(ShowsPicture(face, place, picture)) << mark->objectName().toStdString();
            // The check above looks inside the rectangle, this one outside it: a mark that spilled
            // over its edge would pass the first and fail here.
            EXPECT_TRUE(place.contains(DifferingArea(bare, face))) << mark->objectName().toStdString();
        }
    }
}

TEST_F(SignalWindowLookTest, signal_label_stays_on_one_line_inside_the_signal_box) {
    for (const QString& signal : {QStringLiteral("NO TRADE"), QStringLiteral("CALL"), QStringLiteral("PUT")}) {
        form_->Label_Signal->setText(signal);
        const QImage withText = Grab(*form_);
        form_->Label_Signal->setText(QString());
        // The difference between the grabs with and without text is the box around the drawn ink,
        // whatever the size of the label itself.
        const QRect text = DifferingArea(Grab(*form_), withText);
        ASSERT_FALSE(text.isEmpty()) << signal.toStdString();
        EXPECT_TRUE(kSignalBox.contains(text)) << signal.toStdString();
        // One line of a 40-pixel font: its ink is less than one em high.
        EXPECT_LE(text.height(), 40) << signal.toStdString();
        // The box spans columns 595 to 861, so its centre is 728 and the ink's centre may lie from
        // 725 to 731.
        EXPECT_NEAR(text.center().x(), kSignalBox.center().x(), 3) << signal.toStdString();
    }
}

TEST_F(SignalWindowLookTest, no_trade_fits_the_label_in_the_chosen_font) {
    // QFontInfo tells which font is really used after substitution, where QFont would only repeat
    // what was asked for.
    const QFontInfo used(form_->Label_Signal->font());
    EXPECT_TRUE(used.family() == QStringLiteral("Segoe UI") || used.family() == QStringLiteral("Open Sans"))
        << used.family().toStdString();
    EXPECT_TRUE(used.bold());
    EXPECT_EQ(used.pixelSize(), 40);
    EXPECT_LE(form_->Label_Signal->fontMetrics().horizontalAdvance(QStringLiteral("NO TRADE")), 254);
    EXPECT_LE(form_->Text1->fontMetrics().horizontalAdvance(QStringLiteral("Searching ...")), 145);
}

TEST_F(SignalWindowLookTest, chart_is_stretched_over_the_panel_and_its_absence_shows_the_art) {
    const QImage withChart = Grab(*form_);
    form_->Image2->hide();
    const QImage withoutChart = Grab(*form_);
    // Two pixels inside the panel on each side: columns 58 to 569 within 56 to 571, rows 207 to
    // 602 within 205 to 604.
    const QRect chart(58, 207, 512, 396);
    EXPECT_EQ(DifferingArea(withChart, withoutChart), chart) << "the stretched chart covers its whole rectangle";
    // Outside the status line the uncovered panel shows the art itself.
    const QRect status(408, 560, 145, 33);
    // All four points lie in the chart's rectangle. The last shares rows with the status line but
    // is left of its first column, 408.
    for (const QPoint at : {QPoint(100, 250), QPoint(313, 405), QPoint(560, 400), QPoint(100, 590)}) {
        ASSERT_FALSE(status.contains(at));
        EXPECT_EQ(withoutChart.pixel(at), background_.pixel(at)) << at.x() << "," << at.y();
    }
}

TEST_F(SignalWindowLookTest, notice_lies_above_the_chart_and_the_second_criteria_box) {
    form_->show();
    // The pair is changed before the first grab, so the list shows the same text in both grabs and
    // adds nothing to their difference.
    form_->CB_Pair->setCurrentIndex(3);
    // The focus away from the memo, so that no caret blinks between the grabs.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
    form_->CB_Pair->setFocus();
    const QImage before = Grab(*form_);
    QImage during;
    // The fixture runs this inside the pause, while the notice is up. If the handler never paused,
    // the image stays null and the test stops at the next check.
    duringPause_ = [&] { during = Grab(*form_); };
    form_->Form().CB_PairChange();

    ASSERT_FALSE(during.isNull());
    EXPECT_EQ(DifferingArea(before, during), kNotice);
    // The notice spans columns 265 to 664, so it starts over the chart panel, which ends at 571,
    // and reaches into the criteria box, which begins at 595.
    ASSERT_TRUE(kNotice.intersects(kChartPanel) && kNotice.intersects(kSecondCriteriaBox));
    // White fill beyond the end of the text, over the criteria box, and a grey border.
    EXPECT_EQ(during.pixel(650, 330), qRgb(255, 255, 255));
    EXPECT_EQ(during.pixel(kNotice.topLeft()), qRgb(0x8E, 0x8E, 0x8E));
    EXPECT_EQ(during.pixel(kNotice.bottomRight()), qRgb(0x8E, 0x8E, 0x8E));
    EXPECT_EQ(Grab(*form_), before) << "the notice is gone after the pause";
}

TEST_F(SignalWindowLookTest, status_line_is_drawn_in_white_smoke_over_the_chart) {
    const QImage face = Grab(*form_);
    bool found = false;
    // Scans the status line's rectangle for one pixel of the exact colour. Smoothed edges of the
    // letters blend with the chart beneath, so only the core of a stroke can be expected to match.
    for (int y = 560; y < 593 && !found; ++y) {
        for (int x = 408; x < 553 && !found; ++x) {
            found = face.pixel(x, y) == qRgb(0xF5, 0xF5, 0xF5);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(SignalWindowLookTest, fixed_frame_with_minimise_and_close_but_no_maximise) {
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Varnolite"));
    // Equal smallest and largest sizes are what keep the user from resizing the window.
    EXPECT_EQ(form_->minimumSize(), QSize(934, 784));
    EXPECT_EQ(form_->maximumSize(), QSize(934, 784));
    const Qt::WindowFlags flags = form_->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(form_->windowIcon().isNull());
    EXPECT_FALSE(form_->isVisible());
    // Placed by the program's rule in the available area, which may be smaller than the window.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = form_->frameGeometry();
    // The expected place is worked out from the present screen with the flow's own function, so no
    // screen size is written into the test.
    const TRect placed =
        PlacedFrame({area.x(), area.y(), area.width(), area.height()}, {frame.width(), frame.height()});
    EXPECT_EQ(frame.topLeft(), QPoint(placed.Left, placed.Top));
}

TEST_F(SignalWindowLookTest, only_the_memo_and_then_the_pair_list_take_focus) {
    QStringList chain;
    // The focus chain is a ring, so the walk ends when it comes round to the window itself.
    for (QWidget* w = form_->nextInFocusChain(); w != form_; w = w->nextInFocusChain()) {
        // The window is hidden here, which makes isVisible() false for its children; isVisibleTo()
        // asks whether they would show along with it. The last condition leaves out widgets that
        // live in a window of their own.
        if (w->isVisibleTo(form_) && (w->focusPolicy() & Qt::TabFocus) && w->window() == form_) {
            chain << w->objectName();
        }
    }
    EXPECT_EQ(chain, QStringList({"Memo_trade_log", "CB_Pair"}));
}

TEST_F(SignalWindowLookTest, trade_log_is_read_only_without_wrapping_and_scrolls_only_when_it_must) {
    TTradeLogView& log = *form_->Memo_trade_log;
    form_->show();
    // A line wider than the box stays one line and brings the horizontal scroll bar only.
    const std::u16string_view wide = u"12:00 EUR/USD CALL 1.08412 WIN, an entry far wider than the box can show";
    log.SetLines({wide});
    EXPECT_TRUE(ShowsScrollBars(log, true, false));
    // The bar's range plus the visible width must cover the whole text, or its end could not be
    // reached: a 400-pixel line in a 260-pixel view needs a maximum of at least 140.
    EXPECT_GE(log.horizontalScrollBar()->maximum() + log.viewport()->width(),
              log.fontMetrics().horizontalAdvance(QString::fromStdU16String(std::u16string(wide))));

    log.setFocus();
    // Typing and deleting are both tried with the focus in the log, since a read-only view must
    // ignore either.
    QTest::keyClicks(&log, QStringLiteral("typed"));
    QTest::keyClick(&log, Qt::Key_Delete);
    EXPECT_EQ(log.Lines(), TTextLines({wide}));

    log.SetLines({u"12:00 EUR/USD CALL WIN"});
    EXPECT_TRUE(ShowsScrollBars(log, false, false));
}

TEST_F(SignalWindowLookTest, trade_log_scrolls_with_its_caret) {
    TTradeLogView& log = *form_->Memo_trade_log;
    form_->show();
    std::vector<std::u16string> lines;
    for (int i = 0; i < 40; ++i) {
        lines.push_back(QStringLiteral("line %1").arg(i).toStdU16String());
    }
    log.SetLines(TTextLines(lines));
    ASSERT_TRUE(ShowsScrollBars(log, false, true));
    QScrollBar& vertical = *log.verticalScrollBar();
    log.setFocus();
    // The caret moves down the lines in sight, then one past them brings one more line into sight.
    for (int line = 0; line < vertical.pageStep(); ++line) {
        EXPECT_EQ(vertical.value(), 0);
        QTest::keyClick(&log, Qt::Key_Down);
    }
    EXPECT_EQ(vertical.value(), 1);
    QTest::keyClick(&log, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(vertical.value(), vertical.maximum());
    // The last line is whole on the last page.
    EXPECT_EQ(vertical.maximum() + vertical.pageStep(), 40);
    QTest::keyClick(&log, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(vertical.value(), 0);
}

TEST_F(SignalWindowLookTest, trade_log_is_black_text_on_white_in_a_thin_silver_border) {
    const QRect memo(596, 614, 264, 137);
    form_->Memo_trade_log->SetLines({u"12:00 EUR/USD CALL WIN"});
    const QImage face = Grab(*form_);
    for (const QPoint corner : {memo.topLeft(), memo.topRight(), memo.bottomLeft(), memo.bottomRight()}) {
        EXPECT_EQ(face.pixel(corner), qRgb(0xC0, 0xC0, 0xC0)) << corner.x() << "," << corner.y();
    }
    // White just one pixel in from the corner shows that the border is a single pixel thick there.
    EXPECT_EQ(face.pixel(memo.topLeft() + QPoint(1, 1)), qRgb(255, 255, 255));
    EXPECT_EQ(face.pixel(memo.bottomRight() - QPoint(2, 2)), qRgb(255, 255, 255));
    // The first line's ink: black strokes near the top-left corner of the memo, none beyond its first line.
    QRect ink;
    for (int y = memo.top() + 1; y < memo.bottom(); ++y) {
        for (int x = memo.left() + 1; x < memo.right(); ++x) {
            // The limit keeps the dark strokes and drops their smoothed edges as well as the
            // silver border, whose grey is 192.
            if (qGray(face.pixel(x, y)) < 64) {
                // Uniting with an empty rectangle gives the other one, so the box starts at the
                // first dark pixel and grows from there.
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.left() - memo.left(), 8);
    EXPECT_LE(ink.top() - memo.top(), 12);
    // Ink from a second line would stretch the box past the 11 pixels of the font.
    EXPECT_LE(ink.height(), 11);
    const QFontInfo used(form_->Memo_trade_log->font());
    EXPECT_EQ(used.pixelSize(), 11);
    EXPECT_EQ(used.family(), QFontInfo(form_->Label_Signal->font()).family());
}

} // namespace
