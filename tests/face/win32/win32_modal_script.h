// Drives the Win32 face's modal windows from a test: each step acts on the next modal window of its kind that opens.
#pragma once

#include "win32/windows_api.h"

#include <chrono>
#include <deque>
#include <functional>

// The program's two kinds of modal window, told apart by their captions.
enum class TModalKind { PasswordDialog, ErrorBox };

// The open window of the given kind on this thread; null when there is none.
HWND FindModalWindow(TModalKind kind);

// Acts on the modal windows of the test's thread as they open, one step a window, from inside their own modal loops:
// a timer of the thread looks for them every few milliseconds, and each modal loop hands its ticks on. A step runs
// once its window is up with the keyboard focus in it and the step's condition holds; steps run in the order they
// were added. A window still open ten seconds after its step ran, or kept waiting ten seconds for the step's
// condition, means the step did not do what it should: the script records a test failure and ends every modal
// window of the thread, so that the test goes on instead of waiting in a modal loop forever. One script a thread.
class TWin32ModalScript {
public:
    using TAct = std::function<void(HWND window)>;

    TWin32ModalScript();
    TWin32ModalScript(const TWin32ModalScript&) = delete;
    TWin32ModalScript& operator=(const TWin32ModalScript&) = delete;
    ~TWin32ModalScript();

    // Adds a step for the next window of `kind`; with `when` it waits until `when` holds.
    void Then(TModalKind kind, TAct act, std::function<bool()> when = {});

    // How many steps have run.
    int Done() const { return done_; }

private:
    struct TStep {
        TModalKind Kind;
        TAct Act;
        std::function<bool()> When;
    };

    static void CALLBACK Tick(HWND window, UINT message, UINT_PTR timer, DWORD time);
    void Poll();
    bool Due(HWND window);
    void Watch();

    std::deque<TStep> steps_;
    UINT_PTR timer_ = 0;
    // The window the last step acted on, still closing for a while; no later step acts on it.
    HWND handled_ = nullptr;
    std::chrono::steady_clock::time_point actedAt_;
    // The window the next step waits in for its condition, and since when.
    HWND waitingWindow_ = nullptr;
    std::chrono::steady_clock::time_point waitingSince_;
    int done_ = 0;
};

// Ends every modal window of this thread, so that each modal loop returns to its caller; returns how many.
int EndModalWindows();
