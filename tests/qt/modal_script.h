// Drives modal windows from a test: each step acts on the next modal window that opens.
#pragma once

#include "qt/password_dialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// How long a scripted window may stay open after its step began before the script counts the step as failed.
inline constexpr std::chrono::milliseconds kModalStepTimeout{10000};

// Ends every modal window that is open, the innermost first, so that each modal loop returns to its caller.
// Returns how many it ended.
int CloseModalWindows();

// Acts on modal windows of type T as they open, one scripted step per window, from inside their own modal loops.
// A step is run once the window is visible and active. Steps left over when the script is destroyed never run.
// A window still open `stepTimeout` after its step began means the step did not do what it should (a failed check
// inside it, a click that missed): the script records a test failure and closes every modal window, so the test
// ends at once instead of waiting in the modal loop forever.
template <typename T> class TModalScript {
public:
    using TStep = std::function<void(T&)>;

    explicit TModalScript(std::chrono::milliseconds stepTimeout = kModalStepTimeout) : stepTimeout_(stepTimeout) {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { Poll(); });
    }

    // Adds a step for the next window that opens. With `when` the step waits, the window up and its loop running,
    // until `when` holds; a window kept waiting `stepTimeout` counts as a failed step as well.
    TModalScript& Then(TStep step, std::function<bool()> when = {}) {
        steps_.push_back({std::move(step), std::move(when)});
        poll_.start();
        return *this;
    }

    // How many steps have run.
    int Done() const { return done_; }

    // Whether every step has run.
    bool Finished() const { return steps_.empty(); }

private:
    void Poll() {
        if (steps_.empty()) {
            return;
        }
        T* window = qobject_cast<T*>(QApplication::activeModalWidget());
        // A window already handled is still closing; the next step waits for a new one.
        if (!window || !window->isVisible() || !window->isActiveWindow() || (handled_ && handled_.data() == window)) {
            return;
        }
        if (!Due(window)) {
            return;
        }
        handled_ = window;
        TStep step = std::move(steps_.front().Step);
        NextStep();
        ++done_;
        Watch(window);
        step(*window);
    }

    // Whether the next step's condition holds for `window`; gives up on the step when the window has waited for it
    // too long.
    bool Due(T* window) {
        const std::function<bool()>& when = steps_.front().When;
        if (!when || when()) {
            waitingWindow_ = nullptr;
            return true;
        }
        if (waitingWindow_ != window) {
            waitingWindow_ = window;
            waiting_.start();
        } else if (waiting_.hasExpired(stepTimeout_.count())) {
            ADD_FAILURE() << "modal step " << done_ + 1 << " waited " << stepTimeout_.count()
                          << " ms for its condition; closing its window";
            waitingWindow_ = nullptr;
            NextStep();
            CloseModalWindows();
        }
        return false;
    }

    void NextStep() {
        steps_.pop_front();
        if (steps_.empty()) {
            poll_.stop();
        }
    }

    // Closes the window, and any modal window above it, when it is still open once the step's time is up. The
    // timer belongs to the script, so a script that is gone watches nothing.
    void Watch(T* window) {
        const QPointer<T> watched = window;
        const int step = done_;
        QTimer::singleShot(stepTimeout_, &poll_, [watched, step, this] {
            if (watched && watched->isVisible()) {
                ADD_FAILURE() << "modal step " << step << " left its window open for " << stepTimeout_.count()
                              << " ms; closing it";
                CloseModalWindows();
            }
        });
    }

    // A step and the condition it waits for.
    struct TPendingStep {
        TStep Step;
        std::function<bool()> When;
    };

    std::chrono::milliseconds stepTimeout_;
    QTimer poll_;
    std::deque<TPendingStep> steps_;
    QPointer<T> handled_;
    // The window the next step waits in, and since when.
    QPointer<T> waitingWindow_;
    QElapsedTimer waiting_;
    int done_ = 0;
};

// Types `text` into `widget` key by key, as a keyboard would; unlike QTest::keyClicks it takes any character.
void TypeText(QWidget* widget, const QString& text);

// Types `text` into the dialog's password field and presses Enter there.
void TypeAndPressEnter(TQtPasswordDialog& dialog, const QString& text);

// Waits, with events flowing, until `condition` holds or five seconds have passed; returns whether it holds.
bool WaitFor(const std::function<bool()>& condition);
