// The Qt trade log's own part: the caret it draws and tells assistive technology of, nothing can be edited, and a line
// of megabytes is drawn cut but copied whole. (Its keys, mouse selection and copying are the face contract's,
// tests/face/contract.)
#include "qt/trade_log_accessible.h"
#include "qt/trade_log_view.h"
#include "tests/util/text_lines_printer.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The inner margin of the log, where its text begins.
constexpr int kMargin = 4;

class TradeLogViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Before the view is first shown: Qt keeps the interface it made for a widget for the widget's life.
        InstallTradeLogAccessible();
        log_.resize(264, 137);
        log_.SetLines({u"first line", u"second", u"third"});
        log_.show();
        log_.setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    // A point on the given shown line, `before` being the text to its left.
    QPoint At(int line, const QString& before) const {
        const int lineHeight = log_.fontMetrics().height();
        return {kMargin + log_.fontMetrics().horizontalAdvance(before), kMargin + line * lineHeight + lineHeight / 2};
    }

    void Send(QEvent::Type type, QPoint point, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* viewport = log_.viewport();
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, point, viewport->mapToGlobal(point), button, held, modifiers);
        QApplication::sendEvent(viewport, &event);
    }

    // Presses the left button at `from`, moves to `to` and lets go there.
    void Drag(QPoint from, QPoint to) {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        Send(QEvent::MouseMove, to, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    QString Copied() {
        QTest::keyClick(&log_, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    }

    TTradeLogView log_;
};

TEST_F(TradeLogViewTest, the_caret_is_drawn_where_the_keys_take_it_only_while_the_log_has_the_focus) {
    log_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&log_));
    log_.setFocus();
    ASSERT_TRUE(log_.hasFocus());
    QTest::keyClick(&log_, Qt::Key_End);
    const QPoint caret = At(0, QStringLiteral("first line"));
    const QColor ink = log_.palette().color(QPalette::Text);
    EXPECT_EQ(log_.viewport()->grab().toImage().pixelColor(caret), ink);

    QTest::keyClick(&log_, Qt::Key_Down);
    EXPECT_NE(log_.viewport()->grab().toImage().pixelColor(caret), ink) << "the caret left the first line";
    EXPECT_EQ(log_.viewport()->grab().toImage().pixelColor(At(1, QStringLiteral("second"))), ink);

    log_.clearFocus();
    EXPECT_NE(log_.viewport()->grab().toImage().pixelColor(At(1, QStringLiteral("second"))), ink);
}

TEST_F(TradeLogViewTest, assistive_technology_reads_the_caret_and_the_selection_as_offsets_into_the_text) {
    QAccessibleInterface* log = QAccessible::queryAccessibleInterface(&log_);
    ASSERT_NE(log, nullptr);
    QAccessibleTextInterface* text = log->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->selectionCount(), 0);
    EXPECT_EQ(text->cursorPosition(), 0);

    QTest::keyClick(&log_, Qt::Key_Down);
    QTest::keyClick(&log_, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&log_, Qt::Key_Right, Qt::ShiftModifier);
    // "first line" and its line feed come before the second line.
    EXPECT_EQ(text->cursorPosition(), 13);
    ASSERT_EQ(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 11);
    EXPECT_EQ(end, 13);
    EXPECT_EQ(text->text(start, end), log_.SelectedText());
}

TEST_F(TradeLogViewTest, typing_pasting_and_cutting_change_nothing) {
    QTest::keyClick(&log_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&log_, QStringLiteral("typed"));
    QTest::keyClick(&log_, Qt::Key_Backspace);
    QTest::keyClick(&log_, Qt::Key_Delete);
    QTest::keyClick(&log_, Qt::Key_Return);
    QTest::keyClick(&log_, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(&log_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(log_.Lines(), TTextLines({u"first line", u"second", u"third"}));
    EXPECT_EQ(log_.Text(), QStringLiteral("first line\nsecond\nthird"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(TradeLogViewTest, line_of_megabytes_is_shown_cut_and_copied_whole) {
    const std::u16string huge(1'000'000, u'x');
    log_.SetLines({u"short", huge});
    // Only the part shown is measured: the scroll range stays that of a few thousand characters.
    EXPECT_LT(log_.horizontalScrollBar()->maximum(), 2001 * log_.fontMetrics().horizontalAdvance(QLatin1Char('W')));
    EXPECT_FALSE(log_.grab().isNull());

    // From the start of the line to the far side of its ellipsis: the whole line.
    Drag(At(1, {}), At(1, {}));
    log_.horizontalScrollBar()->setValue(log_.horizontalScrollBar()->maximum());
    const QPoint pastEllipsis(log_.viewport()->width() - 1, At(1, {}).y());
    Send(QEvent::MouseButtonPress, pastEllipsis, Qt::LeftButton, Qt::ShiftModifier);
    Send(QEvent::MouseButtonRelease, pastEllipsis, Qt::NoButton);
    EXPECT_EQ(Copied(), QString::fromStdU16String(huge));

    QTest::keyClick(&log_, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Copied(), QStringLiteral("short\n") + QString::fromStdU16String(huge));
}

} // namespace
