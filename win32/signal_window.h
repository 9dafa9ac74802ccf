// The signal window as a Windows top-level window: the flow's signal face.
#pragma once

#include "flow/layout_table.h"
#include "flow/mainunit.h"
#include "flow/password_query.h"
#include "flow/signal_face.h"
#include "win32/accessible_controls.h"
#include "win32/font_set.h"
#include "win32/gdi_object.h"
#include "win32/pair_selector.h"
#include "win32/picture_loader.h"
#include "win32/windows_api.h"

#include <memory>
#include <string>
#include <vector>

// The window draws its pictures, labels, status line and notice panel itself, in the layout's creation order, and
// holds the trade log and the pair selector as child controls. Its timers are the window's own; their ticks come
// through whichever message loop runs on the thread, nested modal loops included.
class TWin32SignalWindow final : public TSignalFace {
public:
    // Creates the window hidden, with every control in its first state.
    TWin32SignalWindow(const TPictureLoader& pictures, TServiceQuery query);
    TWin32SignalWindow(const TWin32SignalWindow&) = delete;
    TWin32SignalWindow& operator=(const TWin32SignalWindow&) = delete;
    ~TWin32SignalWindow() override;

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

private:
    // One control of the layout as it stands now.
    struct TControlState {
        const TControlLayout* Layout = nullptr;
        RECT Place{};    // in the window's client area
        int Parent = -1; // index of the parent row; -1 for the window
        bool Shown = false;
        std::u16string Text;
        TPicture Picture;
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateWindowAndControls();
    void LoadControls();
    void CreateChildren();
    TControlState* Find(TSignalControl control);
    const TControlState* Find(TSignalControl control) const;
    bool Visible(const TControlState& state) const;
    void Invalidate(const TControlState& state);
    void Paint();
    void PaintControl(HDC dc, const TControlState& state);
    void Command(WORD id, WORD notification);
    // Lets screen readers ask the window about its controls (signal_window_accessible.cpp).
    void ServeAccessibility();
    std::vector<TAccessibleControl> AccessibleControls() const;

    const TPictureLoader& pictures_;
    TServiceQuery query_;
    TFontSet fonts_;
    std::vector<TControlState> controls_;
    TGdiObject<HBRUSH> memoFill_;
    HWND window_ = nullptr;
    HWND memo_ = nullptr;
    HWND lastFocus_ = nullptr;
    std::unique_ptr<TPairSelector> pairSelector_;
    bool pairChoicePending_ = false;
    bool running_ = false;
    std::shared_ptr<TAccessibleControls> accessible_;
    TMainForm form_;
};
