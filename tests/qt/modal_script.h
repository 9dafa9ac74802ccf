// Drives modal windows from a test: each step acts on the next modal window that opens.
#pragma once

#include "qt/password_dialog.h"

#include <QApplication>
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

    // Adds a step for the next window that opens.
    TModalScript& Then(TStep step) {
        steps_.push_back(std::move(step));
        poll_.start();
        return *this;
    }

    // How many steps have run.
    int Done() const { return done_; }

    // Whether every step has run.
    bool Finished() const { return steps_.empty(); }

private:
    void Poll() {
        T* window = qobject_cast<T*>(QApplication::activeModalWidget());
        // A window already handled is still closing; the next step waits for a new one.
        if (!window || !window->isVisible() || !window->isActiveWindow() || (handled_ && handled_.data() == window)) {
            return;
        }
        handled_ = window;
        TStep step = std::move(steps_.front());
        steps_.pop_front();
        if (steps_.empty()) {
            poll_.stop();
        }
        ++done_;
        Watch(window);
        step(*window);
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

    std::chrono::milliseconds stepTimeout_;
    QTimer poll_;
    std::deque<TStep> steps_;
    QPointer<T> handled_;
    int done_ = 0;
};

// Types `text` into `widget` key by key, as a keyboard would; unlike QTest::keyClicks it takes any character.
void TypeText(QWidget* widget, const QString& text);

// Types `text` into the dialog's password field and presses Enter there.
void TypeAndPressEnter(TQtPasswordDialog& dialog, const QString& text);

// Waits, with events flowing, until `condition` holds or five seconds have passed; returns whether it holds.
bool WaitFor(const std::function<bool()>& condition);
