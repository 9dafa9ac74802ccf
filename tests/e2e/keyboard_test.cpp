// The signal window from the keyboard: Tab and Shift+Tab move between the trade log and the pair selector only, an
// arrow key on the closed selector chooses the next pair, and Escape and Enter end nothing.
#include "tests/e2e/e2e_scenario.h"

#include <thread>

namespace {

class KeyboardTest : public TE2eScenario {
protected:
    // Logs in against a reply whose trade log has a few lines, so that a selection in it would show.
    void LogIn() {
        ASSERT_TRUE(StartService(
            RepliesOptions({kLoginReply, SignalReply("1", "0", "1", "0", "1", "first trade|second trade|third")})));
        ASSERT_TRUE(StartVarnolite());
        ASSERT_TRUE(LogInAsDemo(window_));
        ASSERT_TRUE(WaitForMarks(window_, TMark::Tick, TMark::Cross, TMark::Tick, TMark::Cross, "logged-in"));
        ASSERT_TRUE(desktop_->Focus(window_));
    }

    // Whether the pair notice comes within a few seconds; when it does, waits until it has gone again, since the
    // window takes no keys while it shows.
    testing::AssertionResult NoticeComesAndGoes(const QString& after) {
        // No look before the first poll: under load a look takes a good part of the notice's two seconds.
        TSignalWindowView view{QImage()};
        if (!PollUntil(
                [&] {
                    view = LookAtSignalWindow(window_, after);
                    return view.NoticeShown();
                },
                5s, 50ms)) {
            return testing::AssertionFailure() << "expected the pair notice after " << after.toStdString() << "; saw "
                                               << view.Describe().toStdString();
        }
        if (!PollUntil(
                [&] {
                    view = LookAtSignalWindow(window_, after + "-gone");
                    return !view.NoticeShown();
                },
                10s, 100ms)) {
            return testing::AssertionFailure() << "expected the pair notice to go after " << after.toStdString();
        }
        return testing::AssertionSuccess();
    }

    // Whether no notice shows for a while after a key: longer than a notice would take to appear.
    testing::AssertionResult NoNotice(const QString& after) {
        if (PollUntil([&] { return LookAtSignalWindow(window_, after).NoticeShown(); }, 3s, 100ms)) {
            // Let it go, so that the next step starts from a window that takes keys.
            PollUntil([&] { return !LookAtSignalWindow(window_, after + "-gone").NoticeShown(); }, 10s, 100ms);
            return testing::AssertionFailure() << "expected no pair notice after " << after.toStdString();
        }
        return testing::AssertionSuccess();
    }

    testing::AssertionResult Press(const QString& keys) {
        if (!desktop_->PressKey(keys)) {
            return testing::AssertionFailure() << "could not press " << keys.toStdString();
        }
        return testing::AssertionSuccess();
    }

    testing::AssertionResult StillOpen(const QString& after) {
        std::this_thread::sleep_for(1s);
        if (!app_->IsRunning()) {
            return testing::AssertionFailure() << "expected the program to keep running after " << after.toStdString()
                                               << "; " << app_->ExitDescription().toStdString();
        }
        if (desktop_->VisibleWindows(kSignalTitle).size() != 1) {
            return testing::AssertionFailure() << "expected the signal window to stay after " << after.toStdString();
        }
        return testing::AssertionSuccess();
    }

    QString window_;
};

// Pixels of the trade log that differ between two looks; a caret may blink in the box, a selection of its text
// covers whole lines.
int Changed(const QImage& before, const QImage& after) {
    if (before.size() != after.size()) {
        return before.width() * before.height();
    }
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
        }
    }
    return changed;
}

// A text caret is a line a pixel or two wide down one text line.
constexpr int kCaretPixels = 2 * 20;

} // namespace

TEST_F(KeyboardTest, tab_and_shift_tab_cycle_between_the_trade_log_and_the_pair_selector) {
    LogIn();
    if (HasFatalFailure()) {
        return;
    }
    const QImage logBefore = LookAtSignalWindow(window_, "log-focused").TradeLog();

    // The trade log has the focus first: Down only moves in the log.
    ASSERT_TRUE(Press("Down"));
    EXPECT_TRUE(NoNotice("down-in-log"));
    ASSERT_TRUE(Press("Up"));

    // Tab reaches the selector, whose Down chooses the next pair.
    ASSERT_TRUE(Press("Tab"));
    ASSERT_TRUE(Press("Down"));
    EXPECT_TRUE(NoticeComesAndGoes("tab-down"));

    // Tab again leaves the selector for the log, nothing of which is then selected.
    ASSERT_TRUE(Press("Tab"));
    // The program under Wine takes a moment to hand a key from the X server to the control.
    std::this_thread::sleep_for(1s);
    const QImage logAfter = LookAtSignalWindow(window_, "log-tabbed-into").TradeLog();
    EXPECT_LE(Changed(logBefore, logAfter), kCaretPixels) << "tabbing into the trade log changed how it looks";
    ASSERT_TRUE(Press("Down"));
    EXPECT_TRUE(NoNotice("tab-tab-down"));
    ASSERT_TRUE(Press("Up"));

    // Shift+Tab goes back to the selector, and again to the log.
    ASSERT_TRUE(Press("shift+Tab"));
    ASSERT_TRUE(Press("Down"));
    EXPECT_TRUE(NoticeComesAndGoes("shift-tab-down"));
    ASSERT_TRUE(Press("shift+Tab"));
    ASSERT_TRUE(Press("Down"));
    EXPECT_TRUE(NoNotice("shift-tab-twice-down"));
    EXPECT_TRUE(app_->IsRunning()) << app_->ExitDescription().toStdString();
}

TEST_F(KeyboardTest, escape_and_enter_end_nothing_in_the_trade_log_or_on_the_pair_selector) {
    LogIn();
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(Press("Escape"));
    EXPECT_TRUE(StillOpen("Escape in the trade log"));
    ASSERT_TRUE(Press("Return"));
    EXPECT_TRUE(StillOpen("Enter in the trade log"));
    EXPECT_TRUE(NoNotice("keys-in-log"));

    ASSERT_TRUE(Press("Tab"));
    ASSERT_TRUE(Press("Escape"));
    EXPECT_TRUE(StillOpen("Escape on the pair selector"));
    ASSERT_TRUE(Press("Return"));
    EXPECT_TRUE(StillOpen("Enter on the pair selector"));
    EXPECT_TRUE(NoNotice("keys-on-selector"));

    // The selector still has the focus and still takes its keys.
    ASSERT_TRUE(Press("Down"));
    EXPECT_TRUE(NoticeComesAndGoes("down-after-keys"));
    EXPECT_TRUE(WaitForMarks(window_, TMark::Tick, TMark::Cross, TMark::Tick, TMark::Cross, "after-keys"));
    EXPECT_TRUE(HasTitle(window_, "Varnolite"));
}

TEST_F(KeyboardTest, the_open_pair_list_shows_the_notice_for_a_choice_and_none_when_closed_without_one) {
    LogIn();
    if (HasFatalFailure()) {
        return;
    }
    // The middle of the closed selector (592, 56, 273 x 33). The open list's entries are taken with Enter: under a
    // window manager whose focus follows the pointer, the pointer on the Windows program's list (a window of its own)
    // takes the focus from the signal window, which closes the list before the click.
    const QPoint face(592 + 136, 56 + 16);

    ASSERT_TRUE(desktop_->ClickAt(window_, face));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(Press("Escape"));
    EXPECT_TRUE(NoNotice("list-closed-with-escape"));
    EXPECT_TRUE(StillOpen("Escape on the open list"));

    ASSERT_TRUE(desktop_->ClickAt(window_, face));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(desktop_->ClickAt(window_, face));
    EXPECT_TRUE(NoNotice("list-closed-on-its-face"));

    ASSERT_TRUE(desktop_->ClickAt(window_, face));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(Press("Return"));
    EXPECT_TRUE(NoticeComesAndGoes("pair-shown-taken-again-with-enter"));
    EXPECT_TRUE(StillOpen("Enter on the open list"));
}
