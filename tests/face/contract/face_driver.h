// What each face's test program gives the face contract: the face's real windows, a user who acts on its modal
// windows, and eyes on what the window system shows.
#pragma once

#include "flow/password_dialog_face.h"
#include "flow/signal_face.h"
#include "tests/face/contract/screen_pixels.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class TMainForm;

using TCondition = std::function<bool()>;
using TTickTime = std::chrono::steady_clock::time_point;

// What the user does in a password dialog once it is up: types `Typed` into the password field and then presses
// Enter, presses Escape or clicks the close box.
enum class TDialogGesture { TypeAndEnter, Escape, CloseBox };

// The user's part in the next password dialog that opens.
struct TDialogStep {
    TDialogGesture Gesture = TDialogGesture::Escape;
    std::u16string Typed;
    // The user waits, with the dialog up and its modal loop running, until this holds; none: acts at once.
    TCondition When;
};

// The user's part in the next error box that opens: presses its OK button.
struct TBoxStep {
    // As for the dialog: the user waits until this holds.
    TCondition When;
    // Runs once the box is up, just before the user presses OK, with the text the box shows; a face whose box
    // shows more than its message (a title of its own, a button's text) may hand that along with it.
    std::function<void(const std::u16string& shown)> Seen;
};

// One face under test. Every window it makes is the face's own, built as the program builds it, and lives on the
// test's thread; the service query it was made with answers every query of the window and of its dialogs. A
// scripted step that leaves its modal window open, or a main loop that does not end, fails the test and is ended
// within seconds rather than holding the run.
class TFaceDriver {
public:
    virtual ~TFaceDriver() = default;

    // The face's password dialog, as the start-up loop shows it; its messages go to the face's own error box.
    virtual TPasswordDialogFace& PasswordDialog() = 0;

    // The signal window, made hidden on the first call as the start-up loop makes it, and its flow.
    virtual TSignalFace& SignalWindow() = 0;
    virtual TMainForm& Form() = 0;

    // Shows the signal window and lets events flow until the screen shows it.
    virtual void ShowSignalWindow() = 0;

    // Runs the signal window's main loop as the start-up loop does (TStartupFace::RunSignalWindow); returns when it
    // has ended.
    virtual void RunMainLoop() = 0;

    // Acts on the next password dialog, or the next error box, that opens; steps of one kind run in order.
    virtual void OnNextPasswordDialog(TDialogStep step) = 0;
    virtual void OnNextErrorBox(TBoxStep step) = 0;

    // How many scripted steps have been carried out.
    virtual int StepsDone() const = 0;

    // Whether a password dialog is on the screen now.
    virtual bool PasswordDialogShown() const = 0;

    // Lets the thread's events flow until `condition` holds (true) or five seconds have passed (false).
    virtual bool WaitFor(const TCondition& condition) = 0;

    // Lets the thread's events flow for the given time.
    virtual void ProcessEventsFor(std::chrono::milliseconds duration) = 0;

    // When each tick of the timer reached the signal window, in order.
    virtual std::vector<TTickTime> Ticks(TSignalTimer timer) const = 0;

    // The signal window's caption as the window system holds it now; reading it handles no event.
    virtual std::u16string CaptionOnScreen() = 0;

    // What the screen shows now in `area` of the signal window's client area; reading it handles no event.
    virtual TPixels ScreenPixels(const TRect& area) = 0;

    // Calls the signal window's Pause for `duration` and returns what the screen showed in `area` while the pause
    // blocked the thread; empty pixels when they could not be read within the pause.
    virtual TPixels ScreenPixelsDuringPause(const TRect& area, std::chrono::milliseconds duration) = 0;
};
