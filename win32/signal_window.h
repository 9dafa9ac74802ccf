// The signal window as a Windows top-level window: the flow's signal face.
#pragma once

#include "flow/mainunit.h"
#include "flow/password_query.h"
#include "flow/signal_face.h"
#include "service/signal_history.h"
#include "win32/accessible_object.h"
#include "win32/font_set.h"
#include "win32/picture_loader.h"
#include "win32/signal_rows.h"
#include "win32/signal_window_frame.h"
#include "win32/windows_api.h"

#include <string>

// What the flow does to the signal window, carried out on its rows, its child controls and its top-level window,
// and the dialogs, sounds and message loops that the flow asks for around it.
class TWin32SignalWindow final : public TSignalFace {
public:
    // Creates the window hidden, with every control in its first state.
    // Every shown signal goes to `history` (none: kept nowhere), which must outlive the window.
    TWin32SignalWindow(const TPictureLoader& pictures, TServiceQuery query, TSignalHistory* history = nullptr);
    TWin32SignalWindow(const TWin32SignalWindow&) = delete;
    TWin32SignalWindow& operator=(const TWin32SignalWindow&) = delete;

    TMainForm& Form() { return form_; }

    // Shows the window and runs the main loop until the program ends.
    void Run();

    void ShowControl(TSignalControl control, bool shown) override;
    void SetText(TSignalControl control, const std::u16string& text) override;
    std::u16string Text(TSignalControl control) const override;
    std::optional<std::u16string> SelectedText(TSignalControl control) const override;
    void SetLines(TSignalControl control, const TTextLines& lines) override;
    void StartTimer(TSignalTimer timer, std::chrono::milliseconds interval) override;
    void StopTimer(TSignalTimer timer) override;
    TPasswordOutcome AskPassword() override;
    void ShowErrorBox(const std::u16string& text) override;
    void PlayAlert() override;
    void ProcessMessages() override;
    void FlushScreen() override;
    void Pause(std::chrono::milliseconds duration) override;
    void Terminate() override;
    TWindowStanding Standing() const override;
    void AskForAttention(const TSignalNotice& notice) override;
    void SetCommandChecked(TSignalCommand command, bool checked) override;
    bool OpenWithDesktop(const TFilePath& path) override;

private:
    // Hands one message to the window's dialog keys (Tab between the trade log and the pair selector), or else
    // translates and dispatches it.
    void Dispatch(MSG& message);
    // Tells screen readers that `control` changed.
    void Announce(TSignalControl control, TAccessibleChange change) const;

    const TPictureLoader& pictures_;
    TServiceQuery query_;
    TFontSet fonts_;
    TSignalRows rows_;
    TNoSignalHistory noHistory_;
    TMainForm form_;
    TSignalWindowFrame frame_;
    bool running_ = false;
};
