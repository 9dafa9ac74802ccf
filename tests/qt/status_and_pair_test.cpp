// The Qt signal window as the face of the status line and the pair notice: what it paints, the pair list and the
// choices it hands to the flow. The notice on the screen during the pause is checked in the face contract
// (tests/face).
#include "tests/qt/modal_script.h"
#include "tests/qt/signal_window_fixture.h"
#include "tests/util/case_name.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Collects, in window coordinates, what every paint of a window and its controls covers.
class TPaintRecorder : public QObject {
public:
    explicit TPaintRecorder(QWidget& window) : window_(window) {
        window.installEventFilter(this);
        for (QWidget* control : window.findChildren<QWidget*>()) {
            control->installEventFilter(this);
        }
    }

    QRegion Painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            Painted += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(&window_, QPoint()));
        }
        return false;
    }

private:
    QWidget& window_;
};

TEST_F(SignalWindowTest, status_tick_repaints_nothing_but_the_status_line) {
    Create(SignalReply("0")).show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_));
    TPaintRecorder recorder(*form_);
    QCoreApplication::processEvents();
    recorder.Painted = QRegion();

    form_->Form().Timer2Timer();
    ASSERT_TRUE(WaitFor([&] { return !recorder.Painted.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE((recorder.Painted - QRegion(form_->Text1->geometry())).isEmpty())
        << "painted beyond the status line: " << (recorder.Painted - form_->Text1->geometry()).boundingRect().x();
}

// Chooses entry `index` of the pair list the way a user does: open the list, click the entry.
void ChoosePair(TQtSignalWindow& form, int index) {
    form.CB_Pair->showPopup();
    QAbstractItemView* list = form.CB_Pair->view();
    ASSERT_TRUE(WaitFor([&] { return list->isVisible(); }));
    const QRect entry = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
}

TEST_F(SignalWindowTest, no_notice_when_the_window_is_created) {
    Create(SignalReply("0")).show();
    QTest::qWait(0);
    EXPECT_TRUE(pauses_.empty());
    EXPECT_FALSE(form_->Panel1->isVisibleTo(form_));
    EXPECT_EQ(form_->CB_Pair->currentText(), QStringLiteral("Eur/Usd"));
}

// Which notice each pair gives is the flow's table (tests/flow); here the face hands a mouse choice to the flow and
// shows its notice while the pause holds the thread.
TEST_F(SignalWindowTest, choosing_a_pair_with_the_mouse_shows_the_notice_during_the_pause) {
    Create(SignalReply("0")).show();
    QString noticeDuringPause;
    bool shownDuringPause = false;
    duringPause_ = [&] {
        noticeDuringPause = form_->Label1->text();
        shownDuringPause = form_->Panel1->isVisible();
    };

    ChoosePair(*form_, 3);

    ASSERT_EQ(pauses_.size(), 1u);
    EXPECT_TRUE(shownDuringPause);
    EXPECT_EQ(noticeDuringPause, QStringLiteral("Switching to Usd/Chf ..."));
    EXPECT_FALSE(form_->Panel1->isVisible());
}

TEST_F(SignalWindowTest, keyboard_choice_shows_the_notice_too) {
    Create(SignalReply("0")).show();
    form_->CB_Pair->setFocus();
    QTest::keyClick(form_->CB_Pair, Qt::Key_Down);
    ASSERT_EQ(pauses_.size(), 1u);
    EXPECT_EQ(form_->Label1->text(), QStringLiteral("Switching to Eur/Jpy ..."));
}

TEST_F(SignalWindowTest, waiting_work_runs_before_the_pause) {
    Create(SignalReply("0")).show();
    bool waitingWorkRan = false;
    bool ranBeforePause = false;
    duringPause_ = [&] { ranBeforePause = waitingWorkRan; };
    QTimer::singleShot(0, [&] { waitingWorkRan = true; });
    form_->CB_Pair->setCurrentIndex(2);
    form_->Form().CB_PairChange();
    EXPECT_TRUE(ranBeforePause);
}

TEST_F(SignalWindowTest, flush_screen_paints_a_shown_control_without_handling_other_events) {
    Create(SignalReply("0")).show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_));
    TPaintRecorder recorder(*form_);
    QCoreApplication::processEvents();
    recorder.Painted = QRegion();
    bool waitingWorkRan = false;
    QTimer::singleShot(0, [&] { waitingWorkRan = true; });

    form_->ShowControl(TSignalControl::Panel1, true);
    form_->FlushScreen();

    EXPECT_TRUE((QRegion(form_->Panel1->geometry()) - recorder.Painted).isEmpty());
    EXPECT_FALSE(waitingWorkRan);
}

TEST_F(SignalWindowTest, notice_stays_on_one_line_and_fits_the_panel) {
    Build();
    for (int i = 0; i < form_->CB_Pair->count(); ++i) {
        form_->CB_Pair->setCurrentIndex(i);
        form_->Form().CB_PairChange();
        const QRect text = form_->Label1->geometry();
        EXPECT_EQ(text.topLeft(), QPoint(0, 0));
        EXPECT_LE(text.width(), form_->Panel1->width()) << form_->Label1->text().toStdString();
        EXPECT_LE(text.height(), form_->Panel1->height());
        EXPECT_LT(text.height(), 2 * form_->Label1->fontMetrics().lineSpacing());
    }
}

TEST_F(SignalWindowTest, open_pair_list_shows_all_six_without_scroll_bar) {
    Create(SignalReply("0")).show();
    form_->CB_Pair->showPopup();
    QAbstractItemView* list = form_->CB_Pair->view();
    ASSERT_TRUE(WaitFor([&] { return list->isVisible(); }));
    EXPECT_EQ(list->model()->rowCount(), 6);
    for (int row = 0; row < 6; ++row) {
        const QRect entry = list->visualRect(list->model()->index(row, 0));
        EXPECT_EQ(entry.height(), 30) << row;
        EXPECT_TRUE(list->viewport()->rect().contains(entry)) << row;
    }
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
    form_->CB_Pair->hidePopup();
}

} // namespace
