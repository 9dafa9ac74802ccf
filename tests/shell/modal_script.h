// Drives modal windows from a test: each step acts on the next modal window that opens.
#pragma once

#include "shell/qt_password_dialog.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>

// Acts on modal windows of type T as they open, one scripted step per window, from inside their own modal loops.
// A step is run once the window is visible and active. Steps left over when the script is destroyed never run.
template <typename T> class TModalScript {
public:
    using TStep = std::function<void(T&)>;

    TModalScript() {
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
        step(*window);
    }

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
