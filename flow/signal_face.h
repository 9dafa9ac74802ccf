// What a face of the signal window does for the flow.
#pragma once

#include "flow/dialog_result.h"
#include "flow/signal_commands.h"
#include "flow/signal_controls.h"
#include "flow/signal_notice.h"
#include "service/file_access.h"
#include "service/text_lines.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// One toolkit's signal window, as the flow (TMainForm) sees it: it draws, reaches the world outside the window
// (dialog, error box, sound, pause, end of the program) and forwards its timer ticks and the pair selector's changes
// to the flow's handlers. It decides nothing itself.
class TSignalFace {
public:
    virtual ~TSignalFace() = default;

    // Shows or hides a control; Window shows or hides the window itself.
    virtual void ShowControl(TSignalControl control, bool shown) = 0;

    // Sets the text of a control; Window's text is the window's caption. A label that sizes itself to its text
    // does so here.
    virtual void SetText(TSignalControl control, const std::u16string& text) = 0;

    // The text a control shows now.
    virtual std::u16string Text(TSignalControl control) const = 0;

    // The text of a list's selected entry; no value when no entry is selected.
    virtual std::optional<std::u16string> SelectedText(TSignalControl control) const = 0;

    // Replaces every line of a multi-line text box and puts its caret at the start with nothing selected.
    virtual void SetLines(TSignalControl control, const TTextLines& lines) = 0;

    // Starts a timer, or restarts it when it runs: it calls its handler once per `interval` from whichever message
    // loop runs on the thread, nested modal loops included.
    virtual void StartTimer(TSignalTimer timer, std::chrono::milliseconds interval) = 0;

    // Stops a timer; a stopped timer calls nothing.
    virtual void StopTimer(TSignalTimer timer) = 0;

    // Shows one fresh password dialog, with the signal window disabled, and waits for its outcome.
    virtual TPasswordOutcome AskPassword() = 0;

    // Shows the error box and waits until the user has dismissed it.
    virtual void ShowErrorBox(const std::u16string& text) = 0;

    // Starts the alert sound and returns at once; a new call cuts off a sound still playing.
    virtual void PlayAlert() = 0;

    // Handles every event that is waiting, a refresh or an animation step that falls due included.
    virtual void ProcessMessages() = 0;

    // Pushes what has changed on the window (its caption, freshly shown controls) out to the screen at once, without
    // handling any event, so that it is seen before the thread blocks.
    virtual void FlushScreen() = 0;

    // Blocks the thread for the given time: no painting, no input, no timer.
    virtual void Pause(std::chrono::milliseconds duration) = 0;

    // Ends the program: a running main loop stops. The flow never asks for the main loop after this.
    virtual void Terminate() = 0;

    // Where the window stands for the user now.
    virtual TWindowStanding Standing() const = 0;

    // Asks the user to look at the window until it is activated: the window's entry in the taskbar flashes or is
    // marked, and where the desktop shows notices, the notice is shown, replacing the one this window showed before.
    virtual void AskForAttention(const TSignalNotice& notice) = 0;

    // Sets or clears the check mark of a checkable entry of the window's menu (SignalWindowCommands). The face's
    // menu calls the flow's CommandChosen and leaves the mark to the flow.
    virtual void SetCommandChecked(TSignalCommand command, bool checked) = 0;

    // Opens a file in the program the desktop opens such files with, without waiting for it; false when the desktop
    // could not start one.
    virtual bool OpenWithDesktop(const TFilePath& path) = 0;
};
