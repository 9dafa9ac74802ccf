// The signal window's look, checked on grabs of it: marks, signal label, chart, notice, fonts, frame and focus.
#include "signal_window_fixture.h"
#include "window_pixels.h"

#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Regions of the background art.
const QRect kSignalBox(QPoint(595, 519), QPoint(861, 604));
// A QRect built from two points includes both corners, so this panel is 516 by 400 pixels: 571 -
// 56 + 1 and 604 - 205 + 1.
const QRect kChartPanel(QPoint(56, 205), QPoint(571, 604));
const QRect kSecondCriteriaBox(QPoint(595, 305), QPoint(861, 365));
const QRect kNotice(QPoint(265, 300), QPoint(664, 348));

// Adds the bare background art to the shared window fixture. The tests grab the form, change one
// thing, grab it again and judge the area where the two images differ, so whatever else could
// change between two grabs has to be held still.
class SignalWindowLookTest : public SignalWindowTest {
protected:
    void SetUp() override {
        Build();
        // Brings the art to 32-bit RGB so that its pixels can be compared by value with those of a
        // grab. A resource that fails to load gives a null image, which the assertion below turns
        // into a failure before a test body runs.
        background = QImage(QStringLiteral(":/images/signal_background.png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(background.isNull());
    }

    QImage background;
};

TEST_F(SignalWindowLookTest, EachMarkCoversItsCriterionsRectangleOnly) {
    // In each pair the mark for a met criterion comes first; the inner loop relies on this order
    // when it matches the first with the tick and the second with the cross.
    const std::array<std::pair<QLabel*, QLabel*>, 4> marks{{
        {form->Image_Criteria1_true, form->Image_Criteria1_false},
        {form->Image_Criteria2_true, form->Image_Criteria2_false},
        {form->Image_Criteria3_true, form->Image_Criteria3_false},
        {form->Image_Criteria4_true, form->Image_Criteria4_false},
    }};
    // The rows are not evenly spaced (steps of 70, 71 and 69), so the top edges are listed and not
    // computed.
    const std::array<int, 4> tops{237, 307, 378, 447};
    const QImage tick(QStringLiteral(":/images/mark_tick.png"));
    const QImage cross(QStringLiteral(":/images/mark_cross.png"));
    // The baseline for all eight marks. It stays valid because the loop hides each mark again
    // before the next one is shown.
    const QImage bare = Grab(*form);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        // For the first criterion this covers x 806 to 851 and y 237 to 293.
        const QRect place(806, tops[i], 46, 57);
        for (auto [mark, picture] : {std::pair{marks[i].first, tick}, std::pair{marks[i].second, cross}}) {
            mark->show();
            const QImage face = Grab(*form);
            mark->hide();
            EXPECT_TRUE(ShowsPicture(face, place, picture)) << mark->objectName().toStdString();
            // The check above looks at the picture inside the rectangle; this one catches a mark
            // that also paints outside it.
            EXPECT_TRUE(place.contains(DifferingArea(bare, face))) << mark->objectName().toStdString();
        }
    }
}

TEST_F(SignalWindowLookTest, SignalLabelStaysOnOneLineInsideTheSignalBox) {
    for (const QString& signal : {QStringLiteral("NO TRADE"), QStringLiteral("CALL"), QStringLiteral("PUT")}) {
        form->Label_Signal->setText(signal);
        const QImage withText = Grab(*form);
        form->Label_Signal->setText(QString());
        // Only the label's text differs between the two grabs, so the differing area is the extent
        // of its ink, free of the background art.
        const QRect text = DifferingArea(Grab(*form), withText);
        ASSERT_FALSE(text.isEmpty()) << signal.toStdString();
        EXPECT_TRUE(kSignalBox.contains(text)) << signal.toStdString();
        // One line of a 40-pixel font: its ink is less than one em high.
        EXPECT_LE(text.height(), 40) << signal.toStdString();
        // The box's centre is at x = 728, so the ink's centre may lie from 725 to 731; glyph side
        // bearings keep ink from being centred exactly.
        EXPECT_NEAR(text.center().x(), kSignalBox.center().x(), 3) << signal.toStdString();
    }
}

TEST_F(SignalWindowLookTest, NoTradeFitsTheLabelInTheChosenFont) {
    // QFontInfo reports the font that is really in use, where QFont would only repeat the request,
    // so a missing family shows up here.
    const QFontInfo used(form->Label_Signal->font());
    EXPECT_TRUE(used.family() == QStringLiteral("Segoe UI") || used.family() == QStringLiteral("Open Sans"))
        << used.family().toStdString();
    EXPECT_TRUE(used.bold());
    EXPECT_EQ(used.pixelSize(), 40);
    EXPECT_LE(form->Label_Signal->fontMetrics().horizontalAdvance(QStringLiteral("NO TRADE")), 254);
    // 145 is also the width of the status line's rectangle in the chart test below.
    EXPECT_LE(form->Text1->fontMetrics().horizontalAdvance(QStringLiteral("Searching ...")), 145);
}

TEST_F(SignalWindowLookTest, ChartIsStretchedOverThePanelAndItsAbsenceShowsTheArt) {
    const QImage withChart = Grab(*form);
    form->Image2->hide();
    const QImage withoutChart = Grab(*form);
    // Covers x 58 to 569 and y 207 to 602, which leaves a margin of two pixels inside kChartPanel
    // on every side.
    const QRect chart(58, 207, 512, 396);
    // Equality is stricter than containment: a chart drawn at a smaller size would leave the outer
    // rows or columns unchanged and fail.
    EXPECT_EQ(DifferingArea(withChart, withoutChart), chart) << "the stretched chart covers its whole rectangle";
    // Outside the status line the uncovered panel shows the art itself.
    const QRect status(408, 560, 145, 33);
    // Sample points inside the chart's rectangle; the last one shares the status line's rows but
    // lies to the left of it.
    for (const QPoint at : {QPoint(100, 250), QPoint(313, 405), QPoint(560, 400), QPoint(100, 590)}) {
        ASSERT_FALSE(status.contains(at));
        EXPECT_EQ(withoutChart.pixel(at), background.pixel(at)) << at.x() << "," << at.y();
    }
}

TEST_F(SignalWindowLookTest, NoticeLiesAboveTheChartAndTheSecondCriteriaBox) {
    form->show();
    // The pair is chosen before the first grab, so the list's new text is not part of the
    // difference measured later.
    form->CB_Pair->setCurrentIndex(3);
    // The focus away from the memo, so that no caret blinks between the grabs.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->CB_Pair->setFocus();
    const QImage before = Grab(*form);
    QImage during;
    // The notice is up only while CB_PairChange pauses, so the second grab has to be taken from
    // inside that call. If the pause never came, the image would stay null and the assertion below
    // would stop the test.
    DuringPause = [&] { during = Grab(*form); };
    form->CB_PairChange();

    ASSERT_FALSE(during.isNull());
    EXPECT_EQ(DifferingArea(before, during), kNotice);
    // The notice spans x 265 to 664 and so reaches over the chart, which ends at 571, and the box,
    // which starts at 595. With that overlap, the equality above shows that neither of them hides
    // it.
    ASSERT_TRUE(kNotice.intersects(kChartPanel) && kNotice.intersects(kSecondCriteriaBox));
    // White fill beyond the end of the text, over the criteria box, and a grey border.
    EXPECT_EQ(during.pixel(650, 330), qRgb(255, 255, 255));
    EXPECT_EQ(during.pixel(kNotice.topLeft()), qRgb(0x8E, 0x8E, 0x8E));
    // QRect's bottomRight is the last pixel inside the rectangle, here (664, 348), so this still
    // reads the border.
    EXPECT_EQ(during.pixel(kNotice.bottomRight()), qRgb(0x8E, 0x8E, 0x8E));
    EXPECT_EQ(Grab(*form), before) << "the notice is gone after the pause";
}

TEST_F(SignalWindowLookTest, StatusLineIsDrawnInWhiteSmokeOverTheChart) {
    const QImage face = Grab(*form);
    bool found = false;
    // Scans the status line's rectangle, x 408 to 552 and y 560 to 592. Smoothed glyph edges blend
    // with the chart, so one pixel of the pure colour is enough.
    for (int y = 560; y < 593 && !found; ++y) {
        for (int x = 408; x < 553 && !found; ++x) {
            found = face.pixel(x, y) == qRgb(0xF5, 0xF5, 0xF5);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(SignalWindowLookTest, FixedFrameWithMinimiseAndCloseButNoMaximise) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Varnolite"));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form->minimumSize(), QSize(934, 784));
    EXPECT_EQ(form->maximumSize(), QSize(934, 784));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_FALSE(form->isVisible());
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Centres of even-sized rectangles are rounded to whole pixels, hence the small tolerance.
    EXPECT_LE((form->geometry().center() - screenCentre).manhattanLength(), 2);
}

TEST_F(SignalWindowLookTest, OnlyTheMemoAndThenThePairListTakeFocus) {
    QStringList chain;
    // The focus chain is a ring, so the walk ends when it comes back to the form.
    for (QWidget* w = form->nextInFocusChain(); w != form; w = w->nextInFocusChain()) {
        // The form is not shown here, so isVisible would be false for its children; isVisibleTo
        // asks whether they would appear along with it. The window check leaves out widgets that
        // belong to a separate top-level window, such as a popup.
        if (w->isVisibleTo(form) && (w->focusPolicy() & Qt::TabFocus) && w->window() == form) {
            chain << w->objectName();
        }
    }
    EXPECT_EQ(chain, QStringList({"Memo_trade_log", "CB_Pair"}));
}

TEST_F(SignalWindowLookTest, TradeLogIsReadOnlyWithoutWrapping) {
    EXPECT_TRUE(form->Memo_trade_log->isReadOnly());
    EXPECT_EQ(form->Memo_trade_log->lineWrapMode(), QPlainTextEdit::NoWrap);
    form->show();
    form->Memo_trade_log->setFocus();
    QTest::keyClicks(form->Memo_trade_log, QStringLiteral("typed"));
    EXPECT_TRUE(form->Memo_trade_log->toPlainText().isEmpty());
}

} // namespace
