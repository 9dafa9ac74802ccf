// The least Win32 program that shows a dialog of the password dialog's size and frame, centred, on its own modal
// loop: what the start-up time of the Windows program is compared with.
#include <vector>
#include <windows.h>

namespace {

constexpr int kClientWidth = 723;
constexpr int kClientHeight = 480;

// An in-memory dialog template without controls, of the password dialog's styles; sized in pixels when it opens.
std::vector<WORD> DialogTemplate() {
    std::vector<WORD> words;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT;
    words.insert(words.end(), {1, 0xFFFF, 0, 0, 0, 0, LOWORD(style), HIWORD(style), 0, 0, 0, 0, 0, 0, 0});
    for (const wchar_t* title = L"Empty Dialog - Varnolite Bench"; *title != L'\0'; ++title) {
        words.push_back(static_cast<WORD>(*title));
    }
    words.push_back(0);
    words.insert(words.end(), {8, FW_NORMAL, 0});
    for (const wchar_t* font = L"MS Shell Dlg"; *font != L'\0'; ++font) {
        words.push_back(static_cast<WORD>(*font));
    }
    words.push_back(0);
    return words;
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    if (message == WM_INITDIALOG) {
        RECT frame{0, 0, kClientWidth, kClientHeight};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOZORDER);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

} // namespace

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int /*show*/) {
    const std::vector<WORD> layout = DialogTemplate();
    return static_cast<int>(
        DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(layout.data()), nullptr, DialogProc, 0));
}
