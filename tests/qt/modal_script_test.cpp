// The modal script's watchdog: a step that leaves its window open fails the test within moments instead of hanging.
#include "tests/qt/modal_script.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Opens real dialogs under a script with a short step time-out and checks how the script ends
// them. Each test queues one step and calls exec, in whose event loop the script's timers fire. In
// the first three the step leaves its window open or never becomes due, and
// EXPECT_NONFATAL_FAILURE catches the failure that the script records. In the last two the step
// accepts the dialog itself and no failure may appear.
constexpr auto kShortStepTimeout = 200ms;
// Far below the step time-out the tests use otherwise, far above what closing the windows takes.
constexpr qint64 kQuickEndMs = 5000;

TEST(ModalScriptWatchdog, step_that_leaves_its_dialog_open_fails_and_the_dialog_is_rejected) {
    QDialog dialog;
    TModalScript<QDialog> script(kShortStepTimeout);
    script.Then([](QDialog&) {});
    QElapsedTimer clock;
    clock.start();
    // Neither Rejected (0) nor Accepted (1), so the check below also shows that exec returned.
    int result = -1;

    // Passes only if exactly one nonfatal failure containing this text is recorded while exec
    // runs.
    EXPECT_NONFATAL_FAILURE(result = dialog.exec(), "left its window open");

    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(script.Done(), 1);
    EXPECT_LT(clock.elapsed(), kQuickEndMs);
}

TEST(ModalScriptWatchdog, step_stuck_in_a_box_of_its_own_ends_with_the_box_and_the_dialog) {
    QDialog dialog;
    TModalScript<QDialog> script(kShortStepTimeout);
    bool boxReturned = false;
    script.Then([&](QDialog& shown) {
        // Runs a nested loop, so the step has not returned when its time is up. CloseModalWindows
        // then rejects this box first and the dialog beneath it next, which lets both loops
        // return.
        QMessageBox::information(&shown, QStringLiteral("Unanswered"), QStringLiteral("Nobody presses OK here."));
        boxReturned = true;
    });
    QElapsedTimer clock;
    clock.start();
    int result = -1;

    EXPECT_NONFATAL_FAILURE(result = dialog.exec(), "left its window open");

    EXPECT_TRUE(boxReturned);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_LT(clock.elapsed(), kQuickEndMs);
}

TEST(ModalScriptWatchdog, step_whose_condition_never_holds_fails_and_the_dialog_is_rejected) {
    QDialog dialog;
    TModalScript<QDialog> script(kShortStepTimeout);
    bool acted = false;
    script.Then([&](QDialog&) { acted = true; }, [] { return false; });
    QElapsedTimer clock;
    clock.start();
    int result = -1;

    EXPECT_NONFATAL_FAILURE(result = dialog.exec(), "waited");

    EXPECT_FALSE(acted);
    EXPECT_EQ(result, QDialog::Rejected);
    // A step given up on is removed from the queue without being run or counted.
    EXPECT_EQ(script.Done(), 0);
    EXPECT_LT(clock.elapsed(), kQuickEndMs);
}

TEST(ModalScriptWatchdog, step_acts_once_its_condition_holds) {
    QDialog dialog;
    TModalScript<QDialog> script(kShortStepTimeout);
    int polls = 0;
    // The condition is asked once per poll: false at 1 and 2, true at 3. The step then leaves the
    // queue and polling stops, so the count stays at 3.
    script.Then([](QDialog& shown) { shown.accept(); }, [&] { return ++polls == 3; });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(polls, 3);
}

TEST(ModalScriptWatchdog, step_that_ends_its_dialog_records_no_failure_later) {
    QDialog dialog;
    TModalScript<QDialog> script(kShortStepTimeout);
    script.Then([](QDialog& shown) { shown.accept(); });

    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // The watchdog's time passes with the script still alive; a failure it recorded would fail this test.
    QTest::qWait(static_cast<int>(3 * kShortStepTimeout.count()));
    // The watchdog's timer does fire, about 200 ms into the 600 ms wait, but finds the dialog no
    // longer visible.
    EXPECT_FALSE(::testing::Test::HasNonfatalFailure());
}

} // namespace
