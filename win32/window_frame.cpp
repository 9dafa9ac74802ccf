// The placement and the text of the program's top-level windows.
#include "win32/window_frame.h"

#include "flow/window_placement.h"

namespace {

// A top-level window of the system for the placement rule.
class TWin32PlacedWindow : public TPlacedWindow {
public:
    explicit TWin32PlacedWindow(HWND window) : window_(window) {}

    TRect WorkArea() const override {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        // MONITOR_DEFAULTTONEAREST yields a monitor even for a window lying off every screen. If
        // the query still fails, the primary monitor's work area fills the same rectangle.
        if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) {
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
        }
        const RECT& work = monitor.rcWork;
        return {work.left, work.top, work.right - work.left, work.bottom - work.top};
    }

    TSize FrameSize() const override {
        RECT frame{};
        GetWindowRect(window_, &frame);
        return {frame.right - frame.left, frame.bottom - frame.top};
    }

    void MoveFrameTo(int left, int top) override {
        SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

private:
    HWND window_;
};

} // namespace

TSize FrameSize(TSize clientSize, DWORD style, DWORD extendedStyle) {
    RECT frame{0, 0, clientSize.Width, clientSize.Height};
    // The rectangle grows outwards from the client area, so its left and top turn negative: with
    // 8-pixel borders and a 31-pixel top, 400 by 300 becomes -8, -31, 408, 308, a frame of 416 by
    // 339. FALSE means no menu bar is counted.
    AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void CentreOnScreen(HWND window, TSize clientSize) {
    const TSize frame = FrameSize(clientSize, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                                  static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    // Resizing comes before placing, because the placed window reports its frame size as it stands
    // at that moment.
    SetWindowPos(window, nullptr, 0, 0, frame.Width, frame.Height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    TWin32PlacedWindow placed(window);
    PlaceInWorkArea(placed);
}

std::wstring WindowText(HWND window) {
    // One unit more for the terminating null, which GetWindowTextW counts in the room but not in
    // its result: "abc" takes 4 units and is cut back to 3.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}
