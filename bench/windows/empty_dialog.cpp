// The least Win32 program that shows a dialog of the password dialog's size and frame, centred, on its own modal
// loop: what the start-up time of the Windows program is compared with. Built with BENCH_WITH_CONTROLS, the dialog
// also holds the password dialog's controls (a line of text, a password box, two buttons), placed by the dialog
// manager from the template: what any dialog with them costs.
#include <vector>
#include <windows.h>

namespace {

constexpr int kClientWidth = 723;
constexpr int kClientHeight = 480;

#if defined(BENCH_WITH_CONTROLS)
constexpr const wchar_t* kTitle = L"Controls Dialog - Varnolite Bench";
#else
constexpr const wchar_t* kTitle = L"Empty Dialog - Varnolite Bench";
#endif

// The number of controls is the template header's ninth word.
constexpr size_t kItemCountWord = 8;

void AddText(std::vector<WORD>& words, const wchar_t* text) {
    for (; *text != L'\0'; ++text) {
        words.push_back(static_cast<WORD>(*text));
    }
    words.push_back(0);
}

// One control of an extended dialog template, of a predefined class (0x80 button, 0x81 edit, 0x82 static), at a
// place in dialog units.
void AddControl(std::vector<WORD>& words, WORD controlClass, DWORD style, SHORT x, SHORT y, SHORT width, SHORT height,
                WORD id, const wchar_t* text) {
    if (words.size() % 2 != 0) {
        words.push_back(0); // Each control starts on a DWORD boundary.
    }
    style |= WS_CHILD | WS_VISIBLE;
    words.insert(words.end(), {0, 0, 0, 0, LOWORD(style), HIWORD(style), static_cast<WORD>(x), static_cast<WORD>(y),
                               static_cast<WORD>(width), static_cast<WORD>(height), id, 0, 0xFFFF, controlClass});
    AddText(words, text);
    words.push_back(0); // No creation data.
    ++words[kItemCountWord];
}

// An in-memory dialog template of the password dialog's styles; sized in pixels when it opens.
std::vector<WORD> DialogTemplate() {
    std::vector<WORD> words;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT;
    words.insert(words.end(), {1, 0xFFFF, 0, 0, 0, 0, LOWORD(style), HIWORD(style), 0, 0, 0, 0, 0, 0, 0});
    AddText(words, kTitle);
    words.insert(words.end(), {8, FW_NORMAL, 0});
    AddText(words, L"MS Shell Dlg");
#if defined(BENCH_WITH_CONTROLS)
    AddControl(words, 0x82, SS_LEFT, 176, 238, 71, 10, 0xFFFF, L"Enter password:");
    AddControl(words, 0x81, ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 176, 252, 145, 14, 100, L"");
    AddControl(words, 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP, 217, 271, 50, 16, IDOK, L"OK");
    AddControl(words, 0x80, BS_PUSHBUTTON | WS_TABSTOP, 271, 271, 50, 16, IDCANCEL, L"Cancel");
#else
    (void)AddControl;
#endif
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
