// The program's error box through the task dialog of the themed common controls.
#include "win32/error_box.h"

#include "win32/wide_text.h"
#include "win32/windows_api.h"

void ShowErrorBox(HWND owner, const std::u16string& text) {
    const std::wstring content = ToWide(text);
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    // A hidden owner (the signal window ending on a service error) would hide nothing of the box, but the box must
    // not hang on a window the user cannot see; it then stands alone.
    config.hwndParent = owner != nullptr && IsWindowVisible(owner) ? owner : nullptr;
    // Escape and the close box dismiss the box as OK does, like the system's own message boxes.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
    config.dwCommonButtons = TDCBF_OK_BUTTON;
    config.pszWindowTitle = L"Error";
    config.pszMainIcon = TD_ERROR_ICON;
    config.pszContent = content.c_str();
    TaskDialogIndirect(&config, nullptr, nullptr, nullptr);
}
