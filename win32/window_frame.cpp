// The placement and the text of the program's top-level windows.
#include "win32/window_frame.h"

RECT CentredFrame(TSize clientSize, DWORD style, DWORD extendedStyle) {
    RECT frame{0, 0, clientSize.Width, clientSize.Height};
    AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return {left, top, left + width, top + height};
}

void CentreOnScreen(HWND window, TSize clientSize) {
    const RECT frame = CentredFrame(clientSize, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                                    static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    SetWindowPos(window, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}
